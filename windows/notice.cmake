# Writes NOTICE.txt for the Windows zip: what pavis3.exe carries besides the
# game, then each runtime's terms word for word. Run with -DOUT=file and
# -DTERMS=the copyright files, in order.
file(WRITE ${OUT}
  "pavis3.exe is linked statically with the runtimes of the MinGW-w64 tool chain\r\n"
  "that built it: the MinGW-w64 C runtime and its POSIX threads (winpthreads),\r\n"
  "and the GCC C++ runtime. Their terms follow, as Debian states them.\r\n")
foreach(terms ${TERMS})
  file(READ ${terms} text)
  string(REPLACE "\n" "\r\n" text "${text}")
  file(APPEND ${OUT} "\r\n==== ${terms}\r\n\r\n${text}")
endforeach()
