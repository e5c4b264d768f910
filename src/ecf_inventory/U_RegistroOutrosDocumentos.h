#pragma once

// Registers what the other documents offer the shell and the documents area: the classes that
// re-save the integration log's rows (1001 documents, 1101 items) and the header corrector of
// the other documents (kind 1 of the header correction).
void RegistrarClassesOutrosDocumentos();
