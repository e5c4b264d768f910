#pragma once

#include <QString>

// The job runner's temporary folders: each is named after the runner's process
// (<program>-<pid>-XXXXXX in the system's temporary folder), so that a runner starting later can
// tell the folders of runners that no longer live (killed before they could clean up) and
// remove them.
namespace PastasTemporariasExecutor {

// The QTemporaryDir template of this process's folders.
QString Modelo();
// Removes, from `Pasta` (the system's temporary folder when empty), the folders named
// <Programa>-<pid>-... whose process no longer lives (Programa: this program's name when
// empty); folders of living processes and any other folder stay. How many were removed.
int RemoverOrfas(const QString& Pasta = QString(), const QString& Programa = QString());

}  // namespace PastasTemporariasExecutor
