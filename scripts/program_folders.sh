# Sourced by the scripts: where the build lays out a program folder, as the
# build's CMake variables QUORVEX_INSTALL_DIR and QUORVEX_GUARDIAN_DIR say.
#   program_folder <build folder> QUORVEX_INSTALL_DIR|QUORVEX_GUARDIAN_DIR
program_folder() {
    local folder
    folder=$(sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt")
    if [ -z "$folder" ]; then
        echo "$1 has no $2: configure it with CMake first" >&2
        return 1
    fi
    echo "$folder"
}
