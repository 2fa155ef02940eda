# Checks that no class, struct or enum is defined twice under the same name:
# in two headers, or in a header and a source file, or in two source files
# outside their anonymous namespaces. Two definitions of one name break the
# one definition rule: the linker keeps one body of each inline member (the
# destructor, say) for both types, and nothing warns. Types in a source file's
# anonymous namespace are its own and are left out.
# Run as: cmake -DSRC=<src> -P VerificaTiposUnicos.cmake
set(_definicao "^(class|struct|enum class|enum) +([A-Za-z_][A-Za-z_0-9]*)( +final)? *([{]|:[^:]|:$)")
file(GLOB_RECURSE _arquivos ${SRC}/*.h ${SRC}/*.cpp)
set(_nomes "")
foreach(_arq IN LISTS _arquivos)
  file(STRINGS ${_arq} _linhas REGEX "^(class|struct|enum|namespace [{]|[}] +// namespace$)")
  set(_anonimo FALSE)
  foreach(_l IN LISTS _linhas)
    if(_l MATCHES "^namespace [{]")
      set(_anonimo TRUE)
    elseif(_l MATCHES "^[}] +// namespace$")
      set(_anonimo FALSE)
    elseif(NOT _anonimo AND _l MATCHES "${_definicao}")
      set(_nome ${CMAKE_MATCH_2})
      file(RELATIVE_PATH _rel ${SRC} ${_arq})
      if(DEFINED _onde_${_nome})
        list(APPEND _falhas "${_nome}: ${_onde_${_nome}} and ${_rel}")
      else()
        set(_onde_${_nome} ${_rel})
      endif()
    endif()
  endforeach()
endforeach()
if(_falhas)
  list(JOIN _falhas "\n" _texto)
  message(FATAL_ERROR "Types defined twice:\n${_texto}")
endif()
