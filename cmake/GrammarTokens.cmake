# cmake -D DEFINITIONS=<file> -D LAST=<number> -D OUTPUT=<file> -P GrammarTokens.cmake
# Declares the tokens of a list of X(identifier, number, ...) rows for the parser generator, up to token LAST.

file(STRINGS ${DEFINITIONS} rows REGEX "^[A-Z_]+\\([A-Z_0-9]+, [0-9]+")
set(declarations "")
foreach(row ${rows})
    string(REGEX MATCH "\\(([A-Z_0-9]+), ([0-9]+)" _ "${row}")
    if(CMAKE_MATCH_2 LESS_EQUAL LAST)
        string(APPEND declarations "%token ${CMAKE_MATCH_1} ${CMAKE_MATCH_2}\n")
    endif()
endforeach()
if(EXISTS ${OUTPUT})
    file(READ ${OUTPUT} old)
    if(old STREQUAL declarations)
        return()
    endif()
endif()
file(WRITE ${OUTPUT} "${declarations}")
