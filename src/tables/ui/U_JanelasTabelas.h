#pragma once

// Registers the code-table windows that the main menu opens. Safe to call
// more than once.
void RegistrarJanelasTabelas();
