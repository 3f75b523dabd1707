#pragma once

#include <string>

#include "core/prompts.h"
#include "session/document_session.h"
#include "settings/settings.h"

class QWidget;

namespace quillfen {

// Tools > Update Site: asks for a folder and rewrites the address line of
// every page in it and its subfolders, as Tools > Update Address would with
// that page open, with a progress bar that can cancel; then shows the report.
// The page open in `session` is updated in the editor and saved from there,
// or skipped when it has unsaved changes.
void UpdateSite(QWidget* parent, Prompts& prompts, const Settings& settings,
                const std::string& today, DocumentSession& session);

}  // namespace quillfen
