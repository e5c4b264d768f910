#pragma once

// Registers the windows of the fiscal documents area in the main menu's registry.
void RegistrarJanelasDocumentos();
