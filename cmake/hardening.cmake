# Every native program built as Debian builds its packages: position-
# independent, with the stack protector, format checks, fortified calls where
# the build optimises, full RELRO and immediate binding. The flags come from
# dpkg-buildflags where it exists (its choice of optimisation and debugging
# left to the build type), from the same list written out where it does not.
# Off under the sanitizers and for the fuzzers, whose runtimes want their own.
include(CheckPIESupported)
check_pie_supported(LANGUAGES C CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

function(pavis_build_flags out area fallback)
  find_program(DPKG_BUILDFLAGS dpkg-buildflags)
  if(DPKG_BUILDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${DPKG_BUILDFLAGS} --get ${area}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-(O|g)")
  else()
    set(flags ${fallback})
  endif()
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

pavis_build_flags(compile_flags CXXFLAGS
  "-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.;-fstack-protector-strong;-Wformat;-Werror=format-security")
pavis_build_flags(preprocessor_flags CPPFLAGS "-Wdate-time;-D_FORTIFY_SOURCE=2")
pavis_build_flags(link_flags LDFLAGS "-Wl,-z,relro;-Wl,-z,now")

# Newer dpkg-buildflags add these two as well (on the machines that have
# them): probes of every page of a large stack frame, and the processor's
# checks of where indirect jumps and returns may land.
include(CheckCXXCompilerFlag)
foreach(flag -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "PAVIS3_HAS${flag}" known)
  check_cxx_compiler_flag(${flag} ${known})
  if(${known} AND NOT flag IN_LIST compile_flags)
    list(APPEND compile_flags ${flag})
  endif()
endforeach()

# The build folder maps too (the last map that matches wins), so the same
# tree built in two folders gives the same program.
add_compile_options(${compile_flags} -ffile-prefix-map=${CMAKE_BINARY_DIR}=.)
# Fortified calls need the optimiser; a debug build would only warn.
foreach(flag ${preprocessor_flags})
  if(flag MATCHES "^-D_FORTIFY_SOURCE")
    add_compile_options($<$<NOT:$<CONFIG:Debug>>:${flag}>)
  else()
    add_compile_options(${flag})
  endif()
endforeach()
add_link_options(${link_flags})
