#include "U_LayOutSPEDTabela.h"

TLayOutSPEDTabela::TLayOutSPEDTabela(TTipoProcessamentoSPED pTipoProcessamentoSPED,
                                     const QString& pVersaoLayout, QObject* parent)
    : TLayOutSPED(pTipoProcessamentoSPED, pVersaoLayout, parent) {
    SetTipoSeparadorCampos(QStringLiteral("|"));
    SetTipoInicializadorLinha(QStringLiteral("|"));
    SetTipoFinalizadorLinha(QStringLiteral("|"));
}

bool TLayOutSPEDTabela::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsPisCofins || Tipo == tpsIcmsIpi || Tipo == tpsContimatic;
}

void TLayOutSPEDTabela::Declarar(std::initializer_list<TCampoSPED> Campos, int Primeiro) {
    Declarar(std::span<const TCampoSPED>(Campos.begin(), Campos.size()), Primeiro);
}

void TLayOutSPEDTabela::Declarar(std::span<const TCampoSPED> Campos, int Primeiro) {
    if (!DeclaraPara(TipoProcessamentoSPED()))
        return;
    int idx = Primeiro;
    for (const TCampoSPED& c : Campos)
        AdicionarCampo(idx++, QString::fromUtf8(c.Nome), QString::fromUtf8(c.Descricao), c.Tipo,
                       c.Tamanho, c.Decimal, 0, 0, QString::fromLatin1(c.Padrao), c.Obrigatorio,
                       QString::fromLatin1(c.Preenchimento), c.Orientacao, false);
}
