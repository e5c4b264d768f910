#include "U_LayOutSPEDTabela.h"

#include <QByteArray>
#include <vector>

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

void TLayOutSPEDTabela::DeclararTributo(std::span<const TCampoSPED> Campos, const char* Tributo,
                                        int Primeiro) {
    // The names live until the fields are declared (AdicionarCampo keeps its own copies).
    std::vector<QByteArray> nomes;
    nomes.reserve(Campos.size());
    std::vector<TCampoSPED> campos(Campos.begin(), Campos.end());
    for (TCampoSPED& c : campos) {
        nomes.push_back(QByteArray(c.Nome).replace("{T}", Tributo));
        c.Nome = nomes.back().constData();
    }
    Declarar(std::span<const TCampoSPED>(campos), Primeiro);
}
