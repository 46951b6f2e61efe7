# Run by cpack once it has written the packages (CPACK_PACKAGE_FILES). cpack gives each member of
# a .deb's outer ar archive the mode its temporary file got from the umask: rw-rw-r-- under
# umask 002, where dpkg-deb always writes rw-r--r--. Each package is written again with GNU ar in
# deterministic mode, which gives every member rw-r--r--, owner root and time 0, in their order.
find_program(AR_PROGRAM ar REQUIRED)
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    set(members_folder ${package}.members)
    file(REMOVE_RECURSE ${members_folder})
    file(MAKE_DIRECTORY ${members_folder})
    execute_process(COMMAND ${AR_PROGRAM} t ${package} OUTPUT_VARIABLE members
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE "\n" ";" members "${members}")
    execute_process(COMMAND ${AR_PROGRAM} x ${package} WORKING_DIRECTORY ${members_folder}
                    COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE ${package})
    execute_process(COMMAND ${AR_PROGRAM} rcD ${package} ${members}
                    WORKING_DIRECTORY ${members_folder} COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE ${members_folder})
endforeach()
