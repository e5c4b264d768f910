#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

#include "U_DialetoSQL.h"
#include "U_EstatisticasCarga.h"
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
// the integration log. The header (ZQ00) is parsed and kept, never stored: it must be the first
// record, its taxpayer must belong to the logged tenant, its period must lie in one month, and
// its start month gives the bookkeeping key. The trailer (ZQ99) is ignored. A file with no record
// after its header is refused as an empty file is.
class TImportaExportaFiscal : public TImportaExportaBase {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TImportaExportaFiscal(TConexaoServidor* ConexaoServidor,
                                               QObject* parent = nullptr);
    ~TImportaExportaFiscal() override;

    // Reads the header of the file without importing anything; an empty or unreadable first
    // line leaves the record empty.
    void CredencialArquivo(const QString& FileName, THeader_ZQ00& recCred) const;
    // Why the file, whose header CredencialArquivo read, is no integration file (empty, or its
    // first record is not ZQ00); empty when its header is there.
    static QString RecusaCabecalho(const QString& FileName, const THeader_ZQ00& recCred);
    static QString MensagemSemCabecalho() {
        return QStringLiteral(
            "O arquivo não é um arquivo de integração fiscal: o primeiro registro deve ser o "
            "ZQ00 (identificação do arquivo).");
    }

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

    // The second storing pass, after the file: stores, in record order, whatever rows the
    // layouts still hold (each layout stores its line at once, so normally none), in one
    // transaction on the importer's connection. A row that fails is skipped and written to the
    // day log; a failure of the pass rolls back its transaction and is not raised.
    void Gravar();
    // Refreshes the establishment and participant municipality codes of the fiscal documents of
    // the file just imported (the header's taxpayer, source system and period, every
    // establishment) and commits. Raises EVorstalError on failure; the imported rows stay.
    void GravarCod_Municipio();
    // The refresh statement: the goods invoices of the taxpayer and source system under the
    // tenant, output ones dated in the period and entry ones entered in it, take the
    // municipality code of their establishment and of their participant; a document without
    // either row is left untouched. An empty establishment code takes every establishment.
    static QString MontarSQLCOD_MUNICIPIO(const QString& CodContribuinte,
                                          const QString& CodEstabelecimento,
                                          const QString& CodSistema, const QDate& DataInicial,
                                          const QDate& DataFinal, TTipoBD TipoBD,
                                          const QString& CnpjLicenca);
    // The statement that ends the import: the goods items of the file's documents (the
    // header's taxpayer, month (ChaveEscrita, yyyymm) and source system, within the tenant when
    // one is given) take their exempt and other ICMS parts (OutrasIcmsItem).
    static QString SQLAcertarOutrasDoMes(const QString& Contribuinte, int ChaveEscrita,
                                         const QString& Sistema, const QString& Licenca);
    // The tables the file's documents fill, analysed before the statements over the whole
    // month when the load left them without statistics (TEstatisticasCarga::SQLAtualizarMes).
    static std::vector<TEstatisticasCarga::TTabelaMes> TabelasDoMes();
    // The records refused into the integration log in this run, over every record type.
    qint64 LinhasRecusadas() const override;
    static QString MensagemErroMunicipio() {
        return QStringLiteral(
            "[TConexaoServidor] Ocorreu um erro ao gravar códigos do munícipios "
            "de estabelecimentos e participantes.");
    }

  protected:
    void ProcessarLinha(const QString& Linha, qint64 NumLinha) override;
    void FinalizarImportacao() override;
    // The lines of every record type committed so far.
    qint64 LinhasConfirmadas() const override;

  private:
    void Progresso(const QString& Ponto, const QString& Perc = QString());
    // One step of the second pass: the rows held by the layout of the record type.
    void GravarRegistro(int Tipo);

    static constexpr int kRegistros = 14;
    std::array<std::unique_ptr<TLayoutBase>, kRegistros> FLayouts;
    TZQConector* FZQConector = nullptr;
    int FLinhasPorLote = 1000;
    TDateTime FDataFimMesCompetencia;
    int FChave_Escrita = 0;
    bool FCabecalhoLido = false;
    // The header's taxpayer and source system, whose documents of the month the end of the
    // import completes (AcertarOutrasDoMes).
    QString FContribuinteArquivo, FSistemaArquivo;
    void AcertarOutrasDoMes();
};
