# cmake -D OUTPUT=<file> -D INPUTS=<file>;<file>... -P JoinFiles.cmake
# Writes the inputs, one after the other, into the output; leaves the output alone when that changes nothing.

set(joined "")
foreach(input ${INPUTS})
    file(READ ${input} text)
    string(APPEND joined "${text}")
endforeach()
if(EXISTS ${OUTPUT})
    file(READ ${OUTPUT} old)
    if(old STREQUAL joined)
        return()
    endif()
endif()
file(WRITE ${OUTPUT} "${joined}")
