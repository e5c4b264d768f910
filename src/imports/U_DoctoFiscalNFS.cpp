#include "U_DoctoFiscalNFS.h"

TDoctoFiscalNFS::TDoctoFiscalNFS(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TDoctoFiscal(ConexaoServidor, parent) {}

TDoctoFiscalNFS::~TDoctoFiscalNFS() = default;

void TDoctoFiscalNFS::ProcessarFilhos() {
    TClasseNegocioEscrita::ProcessarFilhos();
}
