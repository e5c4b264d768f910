#pragma once

// Registers what the documents area offers the shell and the registers: the classes that
// re-save the integration log's document rows (501 documents, 601 items, 901 import
// declarations) and the captions of the movement columns the product window shows.
void RegistrarClassesDocumentos();
