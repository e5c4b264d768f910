#pragma once

#include <QString>
#include <array>
#include <memory>

#include "U_ImportaExportaBase.h"
#include "U_TiposBasicos.h"

class TLayoutBase;
class TZQConector;

// The first line of an ERP integration file, its dates as dd/mm/yyyy.
struct THeader_ZQ00 {
    QString REG;
    QString COD_FCONTRIBUINTE;
    QString DTA_INI_COMP_ARQ;
    QString DTA_FIM_COMP_ARQ;
    QString COD_FSISTEMA;
};

// The importer of the ERP integration file: each line goes, by its record type, to the record's
// layout, primed with the tenant key, the competence month end and (for the document records)
// the bookkeeping key, which parses it and stores it through its business class or writes it to
// the integration log. The header (ZQ00) is parsed and kept, never stored: its period must lie
// in one month, and its start month gives the bookkeeping key. The trailer (ZQ99) is ignored.
class TImportaExportaFiscal : public TImportaExportaBase {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TImportaExportaFiscal(TConexaoServidor* ConexaoServidor,
                                               QObject* parent = nullptr);
    ~TImportaExportaFiscal() override;

    // Reads the header of the file without importing anything; an empty or unreadable first
    // line leaves the record empty.
    void CredencialArquivo(const QString& FileName, THeader_ZQ00& recCred) const;

    TZQConector* ZQConector() const { return FZQConector; }
    void SetZQConector(TZQConector* v);
    void Setcnpj_licenca(const QString& v);
    TDateTime GetDataFimMesCompetencia() const { return FDataFimMesCompetencia; }
    void SetDataFimMesCompetencia(const TDateTime& v);
    int ChaveEscrita() const { return FChave_Escrita; }
    int LinhasPorLote() const { return FLinhasPorLote; }

    // The layout of a record type, in the order of TTipoPocessamentoFiscal (ZQ99 has none).
    TLayoutBase* Layout(int Tipo) const;

    void ImportarArquivo() override;

  protected:
    void ProcessarLinha(const QString& Linha, qint64 NumLinha) override;
    void FinalizarImportacao() override;

  private:
    void Progresso(const QString& Ponto, const QString& Perc = QString());

    static constexpr int kRegistros = 14;
    std::array<std::unique_ptr<TLayoutBase>, kRegistros> FLayouts;
    TZQConector* FZQConector = nullptr;
    int FLinhasPorLote = 1000;
    TDateTime FDataFimMesCompetencia;
    int FChave_Escrita = 0;
    // The storing layout of the last line: its group is still open.
    TLayoutBase* FUltimoLayout = nullptr;
};
