#pragma once

// Registers the windows of the imports area in the main menu's registry.
void RegistrarJanelasImportacoes();
