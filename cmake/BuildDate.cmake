# cmake -DOUTPUT=<header> -P BuildDate.cmake
# Writes the day of the build into <header> as ZM_BUILD_DATE ("Dec 15 2026"), touching the
# header only when the day changed, so that a build on the same day recompiles nothing. The
# compiler's own date would give the day its file was last compiled. SOURCE_DATE_EPOCH, when
# set, gives the day instead (reproducible builds).
string(TIMESTAMP day "%b %d %Y")
file(WRITE "${OUTPUT}.new" "#pragma once\n#define ZM_BUILD_DATE \"${day}\"\n")
configure_file("${OUTPUT}.new" "${OUTPUT}" COPYONLY)
file(REMOVE "${OUTPUT}.new")
