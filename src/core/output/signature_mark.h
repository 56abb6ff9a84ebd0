#pragma once

#include "output/result_json_fwd.h"

#include <string>
#include <vector>

namespace zam {

class TSectionFile;
class TResultPages;
struct TSignatureState;

// The lines every page of a signed file shows above its content: a heading
// and each signature, newest first, with its validity.
std::vector<std::string> SignatureLinesOfPage(const std::vector<TSignatureState>& signatures);

// Puts the file's signatures on every page (screen, printout, PDF); the pages
// of a file without signatures stay as they are.
void MarkSignatures(TResultPages& pages, const TSectionFile& list, const std::string& fileName);

// "signatures": name, user, time, meaning, valid, newest first (an empty
// array for none).
TJson SignaturesJson(const std::vector<TSignatureState>& signatures);

}
