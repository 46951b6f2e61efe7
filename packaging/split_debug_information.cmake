# Run by the build after the program is linked: writes a stripped copy of PROGRAM to STRIPPED and
# its debug information to DEBUG_TREE/.build-id/XX/YYYY.debug, named after its build ID, as
# Debian's dh_strip does. The stripped copy keeps its build ID and links to that file by name and
# checksum.
#
#     cmake -DPROGRAM=... -DSTRIPPED=... -DDEBUG_TREE=... -DOBJCOPY=... -DSTRIP=... -DREADELF=...
#           -P split_debug_information.cmake
execute_process(COMMAND ${READELF} --notes ${PROGRAM} OUTPUT_VARIABLE notes
                COMMAND_ERROR_IS_FATAL ANY)
if(NOT notes MATCHES "Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)")
    message(FATAL_ERROR "${PROGRAM} has no build ID")
endif()
set(debug_file ${DEBUG_TREE}/.build-id/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}.debug)

file(REMOVE_RECURSE ${DEBUG_TREE})
get_filename_component(debug_folder ${debug_file} DIRECTORY)
get_filename_component(stripped_folder ${STRIPPED} DIRECTORY)
file(MAKE_DIRECTORY ${debug_folder} ${stripped_folder})
execute_process(COMMAND ${OBJCOPY} --only-keep-debug --compress-debug-sections ${PROGRAM}
                        ${debug_file}
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${STRIP} --remove-section=.comment --remove-section=.note -o ${STRIPPED}
                        ${PROGRAM}
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${OBJCOPY} --add-gnu-debuglink=${debug_file} ${STRIPPED}
                COMMAND_ERROR_IS_FATAL ANY)
