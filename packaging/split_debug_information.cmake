# Run by the build after the program is linked: writes a stripped copy of PROGRAM to STRIPPED and
# its debug information to DEBUG_TREE/.build-id/XX/YYYY.debug, named after its build ID, as
# Debian's dh_strip does. The stripped copy keeps its build ID and links to that file by name and
# checksum.
#
#     cmake -DPROGRAM=... -DSTRIPPED=... -DDEBUG_TREE=... -DOBJCOPY=... -DSTRIP=...
#           -P split_debug_information.cmake

# The build ID is read from the note's bytes, not from readelf's text, which speaks the builder's
# language ("ID construction :" in French). The note is namesz (4), descsz and type (3) as 32-bit
# words in the file's byte order, either of the two, then the name "GNU\0" and descsz bytes of ID.
file(REMOVE_RECURSE ${DEBUG_TREE})
file(MAKE_DIRECTORY ${DEBUG_TREE})
set(note_file ${DEBUG_TREE}/build-id.note)
execute_process(COMMAND ${OBJCOPY} -O binary --only-section=.note.gnu.build-id ${PROGRAM}
                        ${note_file}
                COMMAND_ERROR_IS_FATAL ANY)
file(READ ${note_file} note HEX)
file(REMOVE ${note_file})
foreach(header IN ITEMS "04000000(..)00000003000000" "00000004000000(..)00000003")
    if(note MATCHES "^${header}474e5500(.*)$")
        math(EXPR id_digits "2 * 0x${CMAKE_MATCH_1}")
        string(SUBSTRING "${CMAKE_MATCH_2}" 0 ${id_digits} build_id)
        break()
    endif()
endforeach()
if(NOT build_id MATCHES "^([0-9a-f][0-9a-f])([0-9a-f]+)$")
    message(FATAL_ERROR "${PROGRAM} has no build ID")
endif()
set(debug_file ${DEBUG_TREE}/.build-id/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}.debug)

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
