# Writes the bytes of the file IN as a C++ brace list into OUT, for a file
# the program carries inside it (the DOS program a kept DOSBox runs).
# Run as: cmake -DIN=... -DOUT=... -P EmbedBytes.cmake
file(READ ${IN} hex HEX)
string(REGEX REPLACE "(..)" "0x\\1," bytes "${hex}")
get_filename_component(name ${IN} NAME)
file(WRITE ${OUT} "// ${name}, made by the build.\n{${bytes}}\n")
