#pragma once

#include <string>

/// A developer preview: opens one dialog, tutorial tip or tutorial page by name over the field demo screen, in a
/// language ("msg", "query:en", "tutorial-13:hk"; see names()).
namespace DialogPreview {

/// Shows the named preview; false, with a log line listing the names, for an unknown one.
bool show(const std::string& nameAndLanguage);
/// The names, one line each, for the help text and the log.
const char* names();

} // namespace DialogPreview
