# The two credit lines of the instructions panels, fixed when the build is
# configured. They are given in UTF-8 and stored as Latin-1 bytes in a
# generated header; a character that Latin-1 cannot hold stops the configure.

set(author_credit "Auteur de l'animation" CACHE STRING
    "Author credit line of the instructions panels (UTF-8)")
set(school_credit "Établissement, Ville" CACHE STRING
    "School credit line of the instructions panels (UTF-8)")

# Converts UTF-8 `text` to a C string literal of Latin-1 bytes in `out`.
function(utf8_to_latin1_literal name text out)
  string(HEX "${text}" hex)
  string(LENGTH "${hex}" len)
  set(literal "")
  set(i 0)
  while(i LESS len)
    string(SUBSTRING "${hex}" ${i} 2 byte_hex)
    math(EXPR b "0x${byte_hex}")
    math(EXPR i "${i} + 2")
    if(b LESS 128)
      set(code ${b})
    elseif(b GREATER_EQUAL 194 AND b LESS_EQUAL 195)
      # Two-byte sequences starting 0xC2 or 0xC3 encode U+0080..U+00FF.
      if(NOT i LESS len)
        message(FATAL_ERROR "${name}: truncated UTF-8 sequence in \"${text}\"")
      endif()
      string(SUBSTRING "${hex}" ${i} 2 next_hex)
      math(EXPR c "0x${next_hex}")
      math(EXPR i "${i} + 2")
      if(c LESS 128 OR c GREATER 191)
        message(FATAL_ERROR "${name}: invalid UTF-8 in \"${text}\"")
      endif()
      math(EXPR code "((${b} - 192) << 6) | (${c} - 128)")
    else()
      message(FATAL_ERROR
        "${name}: \"${text}\" holds a character that Latin-1 cannot encode "
        "(or is not valid UTF-8); use only characters up to U+00FF")
    endif()
    if(code LESS 32 OR code EQUAL 127)
      message(FATAL_ERROR "${name}: control character in \"${text}\"")
    endif()
    if(code EQUAL 34 OR code EQUAL 92 OR code GREATER 127)
      math(EXPR o1 "${code} >> 6")
      math(EXPR o2 "(${code} >> 3) & 7")
      math(EXPR o3 "${code} & 7")
      string(APPEND literal "\\${o1}${o2}${o3}")
    else()
      string(ASCII ${code} ch)
      string(APPEND literal "${ch}")
    endif()
  endwhile()
  set(${out} "\"${literal}\"" PARENT_SCOPE)
endfunction()

utf8_to_latin1_literal(author_credit "${author_credit}" AUTHOR_CREDIT_LITERAL)
utf8_to_latin1_literal(school_credit "${school_credit}" SCHOOL_CREDIT_LITERAL)
set(CREDITS_INCLUDE_DIR "${CMAKE_BINARY_DIR}/generated")
configure_file("${CMAKE_CURRENT_LIST_DIR}/credits.h.in"
               "${CREDITS_INCLUDE_DIR}/credits.h" @ONLY)
