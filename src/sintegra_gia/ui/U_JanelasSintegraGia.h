#pragma once

// Registers the SINTEGRA and GIA area's windows with the main menu.
void RegistrarJanelasSintegraGia();
