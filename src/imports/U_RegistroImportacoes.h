#pragma once

// Registers the business classes the imports area re-saves integration-log rows with that no
// other area registers: 101, the units of measure.
void RegistrarClassesImportacoes();
