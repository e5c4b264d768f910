#pragma once

// Registers the windows of the ECF, other documents and inventory area in the main menu's
// registry, and its classes for the integration-log editor.
void RegistrarJanelasEcfInventario();
