#pragma once

// Registers the windows of the XML import area in the main menu's registry.
void RegistrarJanelasXmlImport();
