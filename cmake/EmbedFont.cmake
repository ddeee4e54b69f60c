# Writes the font file FONT to OUTPUT as a string literal of raw DEFLATE data.
file(ARCHIVE_CREATE OUTPUT ${OUTPUT}.gz PATHS ${FONT} FORMAT raw COMPRESSION GZip)
file(READ ${OUTPUT}.gz bytes OFFSET 10 HEX)  # Without the gzip header, which holds the time.
file(REMOVE ${OUTPUT}.gz)
string(REGEX REPLACE ".." "\\\\x\\0" bytes "${bytes}")
file(WRITE ${OUTPUT} "\"${bytes}\"sv\n")
