#pragma once

// Registers the EFD area's windows with the main menu.
void RegistrarJanelasEfd();
