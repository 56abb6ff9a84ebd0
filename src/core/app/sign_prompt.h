#pragma once

#include <string>

namespace zam {

inline constexpr const char* kSignCaption = "Elektronisch unterschreiben";

// Signs the file on display: the meaning, the signer (the person logged in
// unless another is named) and the password, asked at every signing; the
// outcome as a message. True when signed.
bool AskSignFile(const std::string& fileName);

}
