# Writes the policy text file into a header as one raw string literal, so the host carries the
# policy without reading a file at run time. Run with -DINPUT=<txt> -DOUTPUT=<hpp>.
file(READ "${INPUT}" text)
string(FIND "${text}" ")vemo_policy\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} holds the raw-string delimiter )vemo_policy\"")
endif()
file(WRITE "${OUTPUT}" "// Generated from ${INPUT}. Do not edit.
#pragma once
#include <string_view>

namespace vemo::host {
inline constexpr std::string_view kContentSecurityPolicySource = R\"vemo_policy(${text})vemo_policy\";
}  // namespace vemo::host
")
