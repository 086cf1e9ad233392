# A faster linker where the system has one: mold, else lld (every test program and fuzz target
# links the whole library, and a link with the default linker takes seconds).
option(ULVERA_LINKER_RAPIDO "Link with mold or lld when present" ON)
if(ULVERA_LINKER_RAPIDO AND NOT CMAKE_CXX_FLAGS MATCHES "-fuse-ld=")
  find_program(ULVERA_MOLD mold)
  find_program(ULVERA_LLD ld.lld)
  if(ULVERA_MOLD)
    add_link_options(-fuse-ld=mold)
  elseif(ULVERA_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()
