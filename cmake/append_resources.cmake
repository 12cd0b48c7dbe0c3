# korm_append_resources(<target>): after <target> links, korm_resgen writes the
# program's resource file to ${PROJECT_BINARY_DIR}/KORM.RES and appends it to
# the target's executable. Appending replaces a block that is already there, and
# a relink starts from a fresh executable, so rebuilding never appends twice. A
# change of the description (korm_resgen) relinks the target.
function(korm_append_resources target)
  if(NOT TARGET korm_resgen)
    return()
  endif()
  add_dependencies(${target} korm_resgen)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS $<TARGET_FILE:korm_resgen>)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND korm_resgen ${PROJECT_BINARY_DIR}/KORM.RES $<TARGET_FILE:${target}>
    COMMENT "Appending the program's resources to ${target}"
    VERBATIM)
endfunction()
