# Each fuzzer is a *_fuzz.cpp beside the code it fuzzes, linked with
# libFuzzer's main and the test kit's in-memory terminal.

file(GLOB FUZZ_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/console/*_fuzz.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/engine/*_fuzz.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/story/*_fuzz.cpp)
foreach(source ${FUZZ_SOURCES})
  get_filename_component(name ${source} NAME_WE)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE pavis_story pavis_testkit)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endforeach()

# The story fuzzer's seeds and dictionary are made from the story itself.
add_executable(story_seeds ${CMAKE_CURRENT_LIST_DIR}/story_seeds.cpp)
target_link_libraries(story_seeds PRIVATE pavis_story)
