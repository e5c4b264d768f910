#pragma once

#include <memory>

#include "U_BlocoSPEDEscrita.h"

class TLayOutSPED;

// Block 1 (other information): 1001, the records of the file kind, 1990.
// - EFD Contribuições: the judicial (1010) and administrative (1020) processes, the PIS and
//   COFINS credit control (1100, 1500; their extemporaneous items 1101/1102 and 1501/1502 with
//   GeraInfExtemporanea), the extemporaneous contributions (1200, 1600, with
//   GeraInfExtemporanea), the withholdings of every establishment (1300, 1700), the referenced
//   processes (1809) and, for a cumulative taxpayer by cash or accrual, the consolidated
//   receipts (1900).
// - EFD ICMS/IPI and fiscal-integration file: the nine "N" indicators (1010, layouts from
//   version 6 on) and the administrative processes (1020). The extemporaneous group is not
//   written there: its rows are EFD Contribuições records that those files define otherwise.
// 1001 says whether a body line followed it. The counts reach block 9 after 1990 in ascending
// record code; a record type without lines has no count line.
class TBlocoSPED1000 : public TBlocoSPEDEscrita {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TBlocoSPED1000(TConexaoServidor* ConexaoServidor,
                                        QObject* parent = nullptr);

    void Processar() override;

  protected:
    void GerarRegistro1001();
    void GerarRegistro1010();
    void GerarRegistro1020();
    void GerarRegistro1100();
    void GerarRegistro1101();
    void GerarRegistro1102();
    void GerarRegistro1200();
    void GerarRegistro1210();
    void GerarRegistro1220();
    void GerarRegistro1300();
    void GerarRegistro1500();
    void GerarRegistro1501();
    void GerarRegistro1502();
    void GerarRegistro1600();
    void GerarRegistro1700();
    void GerarRegistro1800() {}
    void GerarRegistro1809();
    void GerarRegistro1900();
    void GerarRegistro1990();

  private:
    using TFilhos = void (TBlocoSPED1000::*)();
    // Writes the rows of the record's query through the layout, running Filhos after each line;
    // with Sempre the query runs also in a file without movement.
    qint64 GerarRegistro(std::unique_ptr<TLayOutSPED> Layout, const QString& Registro,
                         const QString& Sql, TFilhos Filhos = nullptr, bool Sempre = false);
    void Passo(const char* Registro, TFilhos Gerar);
    bool VersaoComIndicadores() const;
};
