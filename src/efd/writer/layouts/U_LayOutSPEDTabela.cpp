/*
 * Turns a table of field descriptions into the fields of a record layout. The constructor sets the
 * marks; Declarar then checks the file kind through DeclaraPara, filters the rows by version and
 * numbers what is left. DeclararTributo first writes the tax name into the rows and ends in the
 * same Declarar.
 */
#include "U_LayOutSPEDTabela.h"

#include <QByteArray>
#include <vector>

#include "U_BlocoSPEDEscrita.h"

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
    const int versao = TBlocoSPEDEscrita::NumeroVersao(VersaoLayout());
    // Advances for kept rows alone, so a row left out makes no gap: of three rows from Primeiro 1,
    // the second bound to versions from 13 on, version 6 declares the first as 1 and the third as
    // 2.
    int idx = Primeiro;
    for (const TCampoSPED& c : Campos)
        if ((c.DesdeVersao == 0 || versao >= c.DesdeVersao) &&
            (c.AteVersao == 0 || versao <= c.AteVersao))
            AdicionarCampo(idx++, QString::fromUtf8(c.Nome), QString::fromUtf8(c.Descricao), c.Tipo,
                           c.Tamanho, c.Decimal, 0, 0, QString::fromLatin1(c.Padrao), c.Obrigatorio,
                           QString::fromLatin1(c.Preenchimento), c.Orientacao, false);
}

void TLayOutSPEDTabela::DeclararTributo(std::span<const TCampoSPED> Campos, const char* Tributo,
                                        int Primeiro) {
    // The names live until the fields are declared (AdicionarCampo keeps its own copies).
    std::vector<QByteArray> nomes;
    nomes.reserve(Campos.size());
    // A copy, as the table is const and serves both taxes; with "PIS" a name "VL_{T}" becomes
    // "VL_PIS".
    std::vector<TCampoSPED> campos(Campos.begin(), Campos.end());
    for (TCampoSPED& c : campos) {
        nomes.push_back(QByteArray(c.Nome).replace("{T}", Tributo));
        c.Nome = nomes.back().constData();
    }
    Declarar(std::span<const TCampoSPED>(campos), Primeiro);
}
