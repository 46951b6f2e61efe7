# Run by cpack once it has written the packages (CPACK_PACKAGE_FILES), to finish what it cannot
# do. Each package is taken apart into the members of its outer ar archive and written again:
#  - Its control gets the fields cpack has no setting for: the program's Built-Using, and the debug
#    package's Auto-Built-Package and Build-Ids, which Debian's own debug packages carry and which
#    tell the archive and debuginfod what the package holds. The control archive is written again
#    as cpack writes it: its members in their order, owned by root, dated SOURCE_DATE_EPOCH.
#  - cpack gives each member of the ar archive the mode its temporary file got from the umask:
#    rw-rw-r-- under umask 002, where dpkg-deb always writes rw-r--r--. GNU ar in deterministic
#    mode gives every member rw-r--r--, owner root and time 0, in their order.
find_program(AR_PROGRAM ar REQUIRED)
find_program(TAR_PROGRAM tar REQUIRED)
find_program(GZIP_PROGRAM gzip REQUIRED)

# The names in a tar archive of the package, one a line.
function(list_archive archive result)
    execute_process(COMMAND ${TAR_PROGRAM} --list --file ${archive} OUTPUT_VARIABLE names
                    COMMAND_ERROR_IS_FATAL ANY)
    set(${result} "${names}" PARENT_SCOPE)
endfunction()

# FIELDS, whole lines, are added to the control of the package whose members are in FOLDER.
function(add_control_fields folder fields)
    set(control_folder ${folder}/control)
    file(MAKE_DIRECTORY ${control_folder})
    list_archive(${folder}/control.tar.gz entries)
    string(REGEX REPLACE "\n$" "" entries "${entries}")
    string(REPLACE "\n" ";" entries "${entries}")
    execute_process(COMMAND ${TAR_PROGRAM} --extract --file ../control.tar.gz
                    WORKING_DIRECTORY ${control_folder} COMMAND_ERROR_IS_FATAL ANY)
    # cpack ends the control with an empty line, which would make the new fields another stanza.
    file(READ ${control_folder}/control control)
    string(REGEX REPLACE "\n+$" "\n" control "${control}")
    file(WRITE ${control_folder}/control "${control}${fields}")
    execute_process(COMMAND ${TAR_PROGRAM} --create --file - --format=gnu --no-recursion
                            --owner=root:0 --group=root:0 --mode=u+rw,go-w,a+rX
                            --mtime=@$ENV{SOURCE_DATE_EPOCH} ${entries}
                    COMMAND ${GZIP_PROGRAM} -9n
                    WORKING_DIRECTORY ${control_folder} OUTPUT_FILE ${folder}/control.tar.gz
                    COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE ${control_folder})
endfunction()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
    set(members_folder ${package}.members)
    file(REMOVE_RECURSE ${members_folder})
    file(MAKE_DIRECTORY ${members_folder})
    execute_process(COMMAND ${AR_PROGRAM} t ${package} OUTPUT_VARIABLE members
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE "\n" ";" members "${members}")
    execute_process(COMMAND ${AR_PROGRAM} x ${package} WORKING_DIRECTORY ${members_folder}
                    COMMAND_ERROR_IS_FATAL ANY)

    get_filename_component(file_name ${package} NAME)
    if(file_name MATCHES "^${CPACK_DEBIAN_DBGSYM_PACKAGE_NAME}_")
        # The build IDs are those of the debug files the package holds.
        set(data_member ${members})
        list(FILTER data_member INCLUDE REGEX "^data\\.tar")
        list_archive(${members_folder}/${data_member} names)
        string(REGEX MATCHALL "/\\.build-id/[0-9a-f][0-9a-f]/[0-9a-f]+\\.debug" debug_files
               "${names}")
        list(TRANSFORM debug_files REPLACE "^/\\.build-id/(..)/(.+)\\.debug$" "\\1\\2"
             OUTPUT_VARIABLE build_ids)
        if(NOT build_ids)
            message(FATAL_ERROR "${file_name} holds no debug file named after a build ID")
        endif()
        list(SORT build_ids)
        list(JOIN build_ids " " build_ids)
        add_control_fields(${members_folder}
                           "Auto-Built-Package: debug-symbols\nBuild-Ids: ${build_ids}\n")
    elseif(file_name MATCHES "^${CPACK_DEBIAN_PROGRAM_PACKAGE_NAME}_")
        add_control_fields(${members_folder} "Built-Using: ${CPACK_BALANCIER_BUILT_USING}\n")
    endif()

    file(REMOVE ${package})
    execute_process(COMMAND ${AR_PROGRAM} rcD ${package} ${members}
                    WORKING_DIRECTORY ${members_folder} COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE ${members_folder})
endforeach()
