/*
 * Gathers the adjustments of fiscal documents while the lines of a file are read in order. A C195
 * sets the current document and observation, and the C197 lines after it are filed under that
 * pair, so the calls have to follow the file. FPorChave holds positions in FAjustes, which stay
 * right as long as nothing is removed or reordered there. Refusing a document leaves its earlier
 * adjustments in place, so Recusas has to be read along with Ajustes.
 */
#include "U_AjustesDocumentoSPED.h"

#include <QStringList>

#include "U_CamposLinhaSPED.h"
#include "U_VorstalException.h"

void TAjustesDocumentoSPED::Limpar() {
    FTextos.clear();
    FAjustes.clear();
    FPorChave.clear();
    FRecusas.clear();
    FDocumento.clear();
    FCodObs.clear();
}

// Keeps the first reason given for a document; later ones are dropped.
void TAjustesDocumentoSPED::Recusar(const QString& Documento, const QString& Motivo) {
    if (!FRecusas.contains(Documento))
        FRecusas.insert(Documento, Motivo);
}

void TAjustesDocumentoSPED::Ler0460(const QString& Linha) {
    const QStringList c = CamposLinhaSPED::Campos(Linha);
    FTextos.insert(CamposLinhaSPED::Campo(c, 2), CamposLinhaSPED::Campo(c, 3));
}

void TAjustesDocumentoSPED::LerC195(const QString& Documento, const QString& Linha,
                                    qint64 /*NumLinha*/) {
    FDocumento = Documento;
    FCodObs = CamposLinhaSPED::Campo(CamposLinhaSPED::Campos(Linha), 2);
}

void TAjustesDocumentoSPED::LerC197(const QString& Documento, const QString& Linha,
                                    qint64 NumLinha) {
    if (FDocumento != Documento) {
        Recusar(Documento,
                QStringLiteral("ajuste da linha %1 (C197) sem o registro C195 a que pertence")
                    .arg(NumLinha));
        return;
    }
    const QStringList c = CamposLinhaSPED::Campos(Linha);
    TAjuste a;
    a.Documento = Documento;
    a.Linha = NumLinha;
    a.CodObs = FCodObs;
    a.CodAj = CamposLinhaSPED::Campo(c, 2);
    a.Descricao = CamposLinhaSPED::Campo(c, 3);
    a.CodItem = CamposLinhaSPED::Campo(c, 4);
    // The four amounts are read before anything is stored, so a bad number leaves no partial
    // adjustment.
    try {
        a.Base = CamposLinhaSPED::Valor(c, 5, "VL_BC_ICMS", NumLinha);
        a.Aliquota = CamposLinhaSPED::Valor(c, 6, "ALIQ_ICMS", NumLinha);
        a.Icms = CamposLinhaSPED::Valor(c, 7, "VL_ICMS", NumLinha);
        a.Outros = CamposLinhaSPED::Valor(c, 8, "VL_OUTROS", NumLinha);
    } catch (const EVorstalError& e) {
        Recusar(Documento, QStringLiteral("ajuste da linha %1 (C197) recusado: %2")
                               .arg(QString::number(NumLinha), e.Message));
        return;
    }
    // The separator keeps neighbouring parts apart: "1" and "23" cannot give the same key as "12"
    // and "3". The rate enters as the amount read, not as the text of the line.
    const QString chave =
        QStringList{Documento, a.CodAj, a.CodItem, a.Aliquota.ToString()}.join(QChar(0x1f));
    const auto i = FPorChave.constFind(chave);
    if (i == FPorChave.constEnd()) {
        // The size before the append is the index the new adjustment gets.
        FPorChave.insert(chave, FAjustes.size());
        FAjustes << a;
        return;
    }
    TAjuste& j = FAjustes[*i];
    if (j.CodObs != a.CodObs) {
        Recusar(Documento,
                QStringLiteral("ajuste da linha %1 (C197, COD_AJ %2) repete o código, o item e a "
                               "alíquota do ajuste da linha %3 sob outra observação (%4, %5)")
                    .arg(QString::number(NumLinha), a.CodAj, QString::number(j.Linha), a.CodObs,
                         j.CodObs));
        return;
    }
    j.Base = j.Base + a.Base;
    j.Icms = j.Icms + a.Icms;
    j.Outros = j.Outros + a.Outros;
    if (!a.Descricao.isEmpty() && a.Descricao != j.Descricao)
        j.Descricao =
            j.Descricao.isEmpty() ? a.Descricao : j.Descricao + QStringLiteral("; ") + a.Descricao;
}
