/*
 * Builds the text keys that tie a batch of parent rows to the child rows fetched for them by a
 * single query. A key is a list of parts, each a small function that reads one value from the
 * current row. Ler runs them in order and gives up at the first empty one; Coletar and
 * ChaveDaLinha both go through it, so they agree on which rows have a key. Coletar has to run
 * before Chave or Valores is asked, and a new run replaces what the last one gathered.
 */
#include "U_ChavesLoteSPED.h"

#include <QSet>

#include "U_ClientDataSet.h"
#include "U_Field.h"
#include "U_LeituraPeriodoSPED.h"

TChavesLoteSPED::TChavesLoteSPED(std::vector<TParte> Partes) : FPartes(std::move(Partes)) {}

// " 00123 " gives "123", while "12A", a blank or a number beyond 64 bits gives an empty text,
// which leaves the row without a key.
QString TChavesLoteSPED::Numero(const QString& Valor) {
    bool numero = false;
    const qint64 n = Valor.trimmed().toLongLong(&numero);
    return numero ? QString::number(n) : QString();
}

TChavesLoteSPED::TParte TChavesLoteSPED::Campo(const QString& Nome) {
    return [Nome](TClientDataSet& ds) {
        const TField* campo = ds.FindField(Nome);
        return campo != nullptr ? campo->AsString() : QString();
    };
}

TChavesLoteSPED::TParte TChavesLoteSPED::CampoNumerico(const QString& Nome) {
    // The field is used without the null test that Campo makes, so the query has to bring it.
    return [Nome](TClientDataSet& ds) { return Numero(ds.FieldByName(Nome)->AsString()); };
}

TChavesLoteSPED::TParte TChavesLoteSPED::CampoInteiro(const QString& Nome) {
    return
        [Nome](TClientDataSet& ds) { return QString::number(ds.FieldByName(Nome)->AsInteger()); };
}

TChavesLoteSPED TChavesLoteSPED::Documento(const QString& Operacao) {
    std::vector<TParte> partes = {Campo(QStringLiteral("COD_PART")),
                                  CampoNumerico(QStringLiteral("COD_DOC"))};
    // The operation goes third here and in ColunasDocumento; the two orders must change together,
    // as keys are compared as joined text.
    if (!Operacao.isEmpty())
        partes.push_back(CampoInteiro(Operacao));
    partes.push_back(Campo(QStringLiteral("SIS_DOC")));
    partes.push_back(Campo(QStringLiteral("CHV_DOC")));
    return TChavesLoteSPED(std::move(partes));
}

QStringList TChavesLoteSPED::ColunasDocumento(bool Operacao) {
    QStringList colunas = {QStringLiteral("PAI_PART"), QStringLiteral("PAI_DOC")};
    if (Operacao)
        colunas << QStringLiteral("PAI_OPER");
    return colunas << QStringLiteral("PAI_SIS") << QStringLiteral("PAI_CHV");
}

bool TChavesLoteSPED::Ler(TClientDataSet& Dados, QStringList& Partes) const {
    Partes.clear();
    for (const TParte& parte : FPartes) {
        Partes << parte(Dados);
        if (Partes.last().isEmpty())
            return false;
    }
    return true;
}

QString TChavesLoteSPED::ChaveDaLinha(TClientDataSet& Dados) const {
    QStringList partes;
    return Ler(Dados, partes) ? TLeituraPeriodoSPED::Chave(partes) : QString();
}

void TChavesLoteSPED::Coletar(TClientDataSet& Lote) {
    FChaves.clear();
    FChaves.reserve(std::size_t(Lote.RecordCount()));
    FValores.assign(FPartes.size(), QStringList());
    std::vector<QSet<QString>> vistos(FPartes.size());
    QStringList partes;
    for (Lote.First(); !Lote.Eof(); Lote.Next()) {
        if (!Ler(Lote, partes)) {
            // The empty entry keeps FChaves in step with the row numbers; the row's values stay
            // out of FValores.
            FChaves.emplace_back();
            continue;
        }
        for (std::size_t i = 0; i < FPartes.size(); ++i) {
            const QString& valor = partes[qsizetype(i)];
            // The set answers whether a value is new, the list keeps the order.
            if (!vistos[i].contains(valor)) {
                vistos[i].insert(valor);
                FValores[i] << valor;
            }
        }
        FChaves.push_back(TLeituraPeriodoSPED::Chave(partes));
    }
}
