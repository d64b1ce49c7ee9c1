# quillory_layer(NAME [USES layer...] [EXCLUDE file...])
#
# Makes the library NAME from every source in and below the current folder.
#
# The project's root is on no include path. Each layer instead exports a folder that holds one link
# to its own sources, so "audio/recorder.h" is found only by those who use the audio layer, and an
# include that points upward or sideways does not compile.
function(quillory_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES;EXCLUDE")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp)
    list(REMOVE_ITEM sources "" ${arg_EXCLUDE})

    cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME folder)
    set(exported ${PROJECT_BINARY_DIR}/include/${name})
    file(MAKE_DIRECTORY ${exported})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${exported}/${folder} SYMBOLIC)

    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${exported})
    target_link_libraries(${name} PUBLIC ${arg_USES})
endfunction()
