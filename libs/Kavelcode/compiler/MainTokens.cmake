# cmake -DKEYWORDS=<MainKeywords.def> -DOUTPUT=<file> -P MainTokens.cmake
# Writes the grammar's declarations of the keyword tokens, one for each keyword row.

file(STRINGS ${KEYWORDS} rows REGEX "^MAIN_KEYWORD\\(")
set(tokens "")
foreach(row ${rows})
    string(REGEX REPLACE "^MAIN_KEYWORD\\(([A-Z_0-9]+), ([0-9]+)\\)$" "%token \\1 \\2\n" token "${row}")
    string(APPEND tokens "${token}")
endforeach()
if(EXISTS ${OUTPUT})
    file(READ ${OUTPUT} old)
    if(old STREQUAL tokens)
        return()
    endif()
endif()
file(WRITE ${OUTPUT} "${tokens}")
