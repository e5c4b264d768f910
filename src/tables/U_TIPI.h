#pragma once

#include <QString>
#include <QVariant>

#include "U_ClasseNegocio.h"

// The outcome of a CSV import of the NCM/TIPI table. The two texts are left empty. The flags
// tell that the refresh of the ERP's NCM table or the deactivation of the NCMs missing from the
// file failed (each is logged and rolled back; the lines already imported stay).
struct TImpotacaoNCM {
    QString PercProcessamento;
    QString PontoProcessamento;
    quint32 NumRejeitados = 0;
    quint32 NumAlterados = 0;
    quint32 NumInseridos = 0;
    quint32 NumDesativados = 0;
    bool FalhaAtualizacaoNCM = false;
    bool FalhaDesativacao = false;
    // Stopped by CancelarImportacao before anything was written.
    bool Cancelada = false;
};

// The NCM/TIPI table (tab_ftipi): one row per NCM code (eight digits) and TIPI exception code
// (EX; 0 is the NCM's own row), with description, unit, IPI rate, validity and active flag. A
// domain table, keyed by (cod_fncm, cod_ftipi).
//
// Besides the register, the class imports and exports the table as ";"-separated CSV files
// (Windows-1252) and gives the NCM lookups of the item windows.
class TTIPI : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_fNCM MEMBER cod_fNCM)
    Q_PROPERTY(qint64 cod_fTIPI MEMBER cod_fTIPI)
    Q_PROPERTY(QString des_NCM MEMBER des_NCM)
    Q_PROPERTY(QString Cod_Unidade MEMBER Cod_Unidade)
    Q_PROPERTY(QVariant Alq_IPI READ LerAlq_IPI WRITE SetAlq_IPI)
    Q_PROPERTY(TDateTime dta_Vigencia MEMBER dta_Vigencia)
    Q_PROPERTY(TDateTime dta_Validade MEMBER dta_Validade)
    Q_PROPERTY(TDateTime dta_integracao MEMBER dta_integracao)
    Q_PROPERTY(QString flg_ativo MEMBER flg_ativo)

  public:
    Q_INVOKABLE explicit TTIPI(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
    ~TTIPI() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_ftipi"); }
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // The base's check, then "O código do NCM é obrigatório!" (empty NCM or negative EX) and
    // "A Descrição do NCM é obrigatória!".
    void EfetuarPreValidacao() override;
    // An empty IPI rate means "not taxed" (NT): it never takes the zero default.
    void AcertaValorDefault(TField* Campo) override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    // The base's format, then "#,##0.0000" for the IPI rate ("###0.0000" when edited).
    void FormatarCampoDataSet(TField* Campo) override;
    QString SQLListaCadastro() override;

    // --- CSV import ---
    // Imports a ";"-separated file whose first line names the columns (COD_FNCM, COD_FTIPI,
    // DES_NCM, COD_UNIDADE, ALQ_IPI, DTA_VIGENCIA, DTA_VALIDADE, FLG_ATIVO, in any order,
    // matched exactly; other columns are skipped), read as TArquivoCSVTIPI reads it. Each line
    // updates the row of its NCM and EX or, when there is none, inserts it, stamped with
    // DataIntegracao (dd/mm/yyyy). Lines that fail (NCM not of 8 characters, too few values, a
    // value the server refuses) go, as read, to "<path without extension>_REJEITADOS.csv" after
    // the header; that file is only left when a line was rejected. Then the ERP's NCM table is
    // refreshed and, with DesativarNCM, the rows still valid that the file did not write get
    // their validity ended the day before DataIntegracao. The whole import is one transaction:
    // stopped midway, it leaves the table as it was, and running it again gives the same result.
    //
    // num_tot_reg receives the number of lines of the file and num_reg_atual the line being
    // processed; the window's timer reads them, since the message loop runs before each line.
    // A missing file raises EVorstalError "Arquivo não encontrado: " + path, writing nothing;
    // an invalid DataIntegracao, or a file with no line past its header, raises EVorstalAlert.
    TImpotacaoNCM ImportaTIPI(const QString& CaminhoArquivo, const QString& DataIntegracao,
                              bool DesativarNCM, int& num_tot_reg, int& num_reg_atual);
    // Asks the running import (from an event the message loop delivers during it) to stop
    // before it writes: it returns Cancelada, the table as it was, the rejects file holding the
    // lines rejected until then.
    void CancelarImportacao();
    // The rejects file of an input file: C:/x/ncm.csv -> C:/x/ncm_REJEITADOS.csv.
    static QString ArquivoRejeitados(const QString& CaminhoArquivo);
    // The text the window shows after an import.
    static QString MensagemImportacao(const TImpotacaoNCM& Resultado);
    // The refresh of the ERP's NCM table (tab_fncm) from every EX-0 row of tab_ftipi:
    // description (first 65 characters), unit and validity start, inserting missing NCMs.
    static QString SQLNCM_Tarquelo();

    // --- CSV export ---
    static QString SQLExportaTIPI();
    // Writes the whole table to Caminho (";"-separated, a header of the column names), which
    // the import reads back. Errors raise std::runtime_error or the connection's exceptions.
    void ExportaTIPI(const QString& Caminho);

    // --- Lookups: `CHAVE_COMBO` the NCM; the statement upper-cased ---
    // Rows whose text (NCM "." EX " - " description) matches Valor; further columns
    // COD_FGENERO, DESC_COMBO (cut to 153 characters and "..." past 156), Desc_Completa,
    // COD_FTIPI, COD_FNCM_EX (NCM "." EX). Only NCMs with an EX-0 row are listed; the
    // description of an EX row is its NCM's description, a blank and its own.
    static QString SQLComboNCM(const QString& valor);
    // The same without COD_FGENERO; the genre does not narrow the list.
    static QString SQLComboNCM(const QString& genero, const QString& valor);
    // The rows of EX code ex whose text (EX "." NCM " - " description) matches the EX, "."
    // and the filter.
    static QString SQLComboNCM(qint64 ex, const QString& genero, const QString& valor);
    // The rows of the NCM equal to the number (`chave_combo`, `desc_combo`), by description.
    static QString SQLComboNCM(qint64 valor);

    QString cod_fNCM;
    qint64 cod_fTIPI = 0;
    QString des_NCM;
    QString Cod_Unidade;
    // Empty (a null variant) for an NCM not taxed ("NT"), which is not a rate of 0 %.
    QVariant Alq_IPI;
    QVariant LerAlq_IPI() const { return Alq_IPI; }
    // A null or blank value is kept as empty.
    void SetAlq_IPI(const QVariant& Valor);
    TDateTime dta_Vigencia;
    TDateTime dta_Validade;
    TDateTime dta_integracao;
    QString flg_ativo;

  private:
    bool FCancelarImportacao = false;
};
