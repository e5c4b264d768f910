#include "U_ChavesLoteSPED.h"

#include <QSet>

#include "U_ClientDataSet.h"
#include "U_Field.h"
#include "U_LeituraPeriodoSPED.h"

TChavesLoteSPED::TChavesLoteSPED(std::vector<TParte> Partes) : FPartes(std::move(Partes)) {}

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
    return [Nome](TClientDataSet& ds) { return Numero(ds.FieldByName(Nome)->AsString()); };
}

TChavesLoteSPED::TParte TChavesLoteSPED::CampoInteiro(const QString& Nome) {
    return
        [Nome](TClientDataSet& ds) { return QString::number(ds.FieldByName(Nome)->AsInteger()); };
}

void TChavesLoteSPED::Coletar(TClientDataSet& Lote) {
    FChaves.clear();
    FChaves.reserve(std::size_t(Lote.RecordCount()));
    FValores.assign(FPartes.size(), QStringList());
    std::vector<QSet<QString>> vistos(FPartes.size());
    QStringList partes;
    for (Lote.First(); !Lote.Eof(); Lote.Next()) {
        partes.clear();
        bool completa = true;
        for (const TParte& parte : FPartes) {
            partes << parte(Lote);
            if (partes.last().isEmpty()) {
                completa = false;
                break;
            }
        }
        if (!completa) {
            FChaves.emplace_back();
            continue;
        }
        for (std::size_t i = 0; i < FPartes.size(); ++i) {
            const QString& valor = partes[qsizetype(i)];
            if (!vistos[i].contains(valor)) {
                vistos[i].insert(valor);
                FValores[i] << valor;
            }
        }
        FChaves.push_back(TLeituraPeriodoSPED::Chave(partes));
    }
}
