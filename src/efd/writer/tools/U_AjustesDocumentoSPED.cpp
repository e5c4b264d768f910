#include "U_AjustesDocumentoSPED.h"

#include <QStringList>

#include "U_VorstalException.h"

namespace {

QStringList CamposAjuste(const QString& Linha) {
    return Linha.trimmed().split(QLatin1Char('|'));
}

QString CampoAjuste(const QStringList& Campos, int Indice) {
    return Indice < Campos.size() ? Campos.at(Indice).trimmed() : QString();
}

Currency ValorAjuste(const QStringList& Campos, int Indice, const char* Nome, qint64 NumLinha) {
    const QString v = CampoAjuste(Campos, Indice);
    if (v.isEmpty())
        return Currency();
    try {
        return Currency::FromString(v);
    } catch (const EVorstalError&) {
        throw EVorstalError(
            QStringLiteral("'%1' não é um número válido para o campo %2 do registro C197 da "
                           "linha %3")
                .arg(v, QString::fromLatin1(Nome), QString::number(NumLinha)));
    }
}

}  // namespace

void TAjustesDocumentoSPED::Limpar() {
    FTextos.clear();
    FAjustes.clear();
    FPorChave.clear();
    FRecusas.clear();
    FDocumento.clear();
    FCodObs.clear();
}

void TAjustesDocumentoSPED::Recusar(const QString& Documento, const QString& Motivo) {
    if (!FRecusas.contains(Documento))
        FRecusas.insert(Documento, Motivo);
}

void TAjustesDocumentoSPED::Ler0460(const QString& Linha) {
    const QStringList c = CamposAjuste(Linha);
    FTextos.insert(CampoAjuste(c, 2), CampoAjuste(c, 3));
}

void TAjustesDocumentoSPED::LerC195(const QString& Documento, const QString& Linha,
                                    qint64 /*NumLinha*/) {
    FDocumento = Documento;
    FCodObs = CampoAjuste(CamposAjuste(Linha), 2);
}

void TAjustesDocumentoSPED::LerC197(const QString& Documento, const QString& Linha,
                                    qint64 NumLinha) {
    if (FDocumento != Documento) {
        Recusar(Documento,
                QStringLiteral("ajuste da linha %1 (C197) sem o registro C195 a que pertence")
                    .arg(NumLinha));
        return;
    }
    const QStringList c = CamposAjuste(Linha);
    TAjuste a;
    a.Documento = Documento;
    a.Linha = NumLinha;
    a.CodObs = FCodObs;
    a.CodAj = CampoAjuste(c, 2);
    a.Descricao = CampoAjuste(c, 3);
    a.CodItem = CampoAjuste(c, 4);
    try {
        a.Base = ValorAjuste(c, 5, "VL_BC_ICMS", NumLinha);
        a.Aliquota = ValorAjuste(c, 6, "ALIQ_ICMS", NumLinha);
        a.Icms = ValorAjuste(c, 7, "VL_ICMS", NumLinha);
        a.Outros = ValorAjuste(c, 8, "VL_OUTROS", NumLinha);
    } catch (const EVorstalError& e) {
        Recusar(Documento, QStringLiteral("ajuste da linha %1 (C197) recusado: %2")
                               .arg(QString::number(NumLinha), e.Message));
        return;
    }
    const QString chave =
        QStringList{Documento, a.CodAj, a.CodItem, a.Aliquota.ToString()}.join(QChar(0x1f));
    const auto i = FPorChave.constFind(chave);
    if (i == FPorChave.constEnd()) {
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
