# Grammars of the languages: the parser generator makes tables and actions of them through our own template, which
# libs/Kavelcode/frontend/LalrParser runs.

find_program(BISON bison REQUIRED)
set(KAVELCODE_SKELETON ${PROJECT_SOURCE_DIR}/libs/Kavelcode/frontend/LalrSkeleton.m4)

# kavelcode_grammar(<target> <name> <fragment>...): joins the fragments, in order, into <name>.y and adds the parser
# that is made of it to the target's sources. A large grammar is kept as fragments by subject.
function(kavelcode_grammar target name)
    set(grammar ${CMAKE_CURRENT_BINARY_DIR}/${name}.y)
    set(parser ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    add_custom_command(OUTPUT ${grammar}
        COMMAND ${CMAKE_COMMAND} -DOUTPUT=${grammar} "-DINPUTS=${ARGN}" -P ${PROJECT_SOURCE_DIR}/cmake/JoinFiles.cmake
        DEPENDS ${ARGN} ${PROJECT_SOURCE_DIR}/cmake/JoinFiles.cmake VERBATIM)
    add_custom_command(OUTPUT ${parser}
        COMMAND ${BISON} -Wall -Werror --skeleton=${KAVELCODE_SKELETON} -o ${parser} ${grammar}
        DEPENDS ${grammar} ${KAVELCODE_SKELETON} VERBATIM)
    target_sources(${target} PRIVATE ${parser})
endfunction()

# kavelcode_grammar_tokens(<output> <definitions> <last>): a fragment that declares the tokens of a list of rows
# X(identifier, number, ...), up to token <last>, so that a grammar takes its token numbers from the list.
function(kavelcode_grammar_tokens output definitions last)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -DDEFINITIONS=${definitions} -DLAST=${last} -DOUTPUT=${output}
                -P ${PROJECT_SOURCE_DIR}/cmake/GrammarTokens.cmake
        DEPENDS ${definitions} ${PROJECT_SOURCE_DIR}/cmake/GrammarTokens.cmake VERBATIM)
endfunction()
