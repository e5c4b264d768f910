/*
 * Declares the fields of the four records that close a file, one class per record. Each
 * DefinirCampos runs the base definition and then adds its own fields in the order they take in
 * the line. REG has its code as default, while the counts have an empty one: nothing here computes
 * them, so the writer has to supply them.
 */
#include "U_LayOutSPED9000.h"

void TLayOutSPED9001::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({
        {"REG", "Texto fixo contendo \"9001\"", tclString, 4, 0, "9001", true, "0", opEsquerda},
        {"IND_MOV", "Indicador de movimento: 0 - Bloco com dados informados", tclInteger, 1, 0, "0",
         true, "0", opEsquerda},
    });
}

// One line per record type: REG_BLC names the type and QTD_REG_BLC holds how many there are.
void TLayOutSPED9900::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({
        {"REG", "Texto fixo contendo \"9900\"", tclString, 4, 0, "9900", true, "0", opDireita},
        {"REG_BLC", "Registro que será totalizado no próximo campo", tclString, 4, 0, "", true, " ",
         opEsquerda},
        {"QTD_REG_BLC", "Total de registros do tipo informado no campo anterior", tclInteger, 10, 0,
         "", true, "", opEsquerda},
    });
}

void TLayOutSPED9990::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({
        {"REG", "Texto fixo contendo \"9990\"", tclString, 4, 0, "9990", true, "", opEsquerda},
        {"QTD_LIN_9", "Quantidade total de linhas do Bloco 9", tclInteger, 10, 0, "", true, "",
         opEsquerda},
    });
}

// QTD_LIN covers the whole file, where QTD_LIN_9 in 9990 covers block 9.
void TLayOutSPED9999::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({
        {"REG", "Texto fixo contendo \"9999\"", tclString, 4, 0, "9999", true, "", opEsquerda},
        {"QTD_LIN", "Quantidade total de linhas do arquivo digital", tclInteger, 10, 0, "", true,
         "", opEsquerda},
    });
}
