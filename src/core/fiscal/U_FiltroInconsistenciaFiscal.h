#pragma once

#include <QDateTime>
#include <QString>

// The kind of document an inconsistency filter points at.
enum TTipoDocto { tdDoctoFiscal, tdDoctoEX, tdDoctoECF, tdNenhum };

// The filter with which the inconsistency search points at one document.
struct TFiltroInconsistenciaFiscal {
    TTipoDocto Origem = tdDoctoFiscal;
    QString CodFcontribuinte;
    QString CodFestabelecimento;
    QString FlgDoctoFiscal;
    QString CodFParticipante;
    QString CodFsistema;
    qint64 ChvEscrita = 0;
    qint64 CodFDoctoFiscal = 0;
    QDateTime DtaDoctoFiscal;

    // Origem := tdDoctoFiscal, the five codes empty, the two numbers 0; the date stays.
    void Clear();
    // The five codes all filled and both numbers non-zero (whatever Origem and the date hold).
    bool FiltroValido() const;
};
