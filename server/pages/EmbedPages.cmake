# Writes PageTexts.h: the privacy policy and the terms of service in Korean and English, the same
# texts the game shows on its terms panel, as string constants of the server.
# Run as: cmake -DSRC=<assets/Terms> -DOUT=<header> -P EmbedPages.cmake
set(body "// Generated from assets/Terms by server/pages/EmbedPages.cmake; edit the texts there.\n#pragma once\n#include <string_view>\nnamespace rovaro::server::pages {\n")
foreach(pair "kPrivacyKo;Privacy_ko" "kPrivacyEn;Privacy_en" "kTermsKo;Terms_ko" "kTermsEn;Terms_en")
  list(GET pair 0 name)
  list(GET pair 1 file)
  file(READ "${SRC}/${file}.txt" text)
  string(FIND "${text}" ")rovaro_page\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${file}.txt holds the literal's end marker")
  endif()
  string(APPEND body "inline constexpr std::string_view ${name} = R\"rovaro_page(${text})rovaro_page\";\n")
endforeach()
string(APPEND body "}  // namespace rovaro::server::pages\n")
file(WRITE "${OUT}.tmp" "${body}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${OUT}.tmp" "${OUT}")
