# tweeny (the easing functions of engine/tween) is header-only. Debian's libtweeny-dev ships its
# headers with neither a CMake package nor a pkg-config file, so this finds the headers and
# gives them the target Tweeny::Tweeny. TWEENY_INCLUDE_DIR may point at another copy (the
# Android build uses the one beside the other sources).
find_path(TWEENY_INCLUDE_DIR NAMES tweeny/tweeny.h DOC "folder that holds tweeny/tweeny.h")

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Tweeny REQUIRED_VARS TWEENY_INCLUDE_DIR)

if(Tweeny_FOUND AND NOT TARGET Tweeny::Tweeny)
  add_library(Tweeny::Tweeny INTERFACE IMPORTED)
  set_target_properties(Tweeny::Tweeny PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${TWEENY_INCLUDE_DIR}")
endif()
mark_as_advanced(TWEENY_INCLUDE_DIR)
