#pragma once

#include <QHash>
#include <QPair>
#include <QString>
#include <vector>

#include "U_ClasseBasicaConexao.h"

class QDomNode;
class TClientDataSet;

// The product being collected from the tax-classification XML.
struct TRecTribProduto {
    int lj_associacao = 0;
    qint64 pr_cbarra = 0;
    // The ERP's internal code of the barcode; 0 when the ERP does not know it.
    int pr_codint = 0;
    // Origin digit and two-digit CST, as the XML gives it.
    QString cstSaida;
    double icmsSaida = 0;
};

// The tax-classification tool: reads an XML that gives, for each product of a store
// association, its ICMS classification on sales (CST and rate), finds the ERP's internal code of
// each product (produt2) and the ERP's taxation code of that classification (tributac), and
// writes a script of UPDATE statements for the ERP's product table (produt). The database is
// only read: the script is run outside the system.
//
// The list of updates (CDS_UpdateProdut) keeps its rows while the object lives: a second run adds
// to it, and a product met again keeps one row with the values met last. New products come before
// the first row, so the list and the script show them newest first.
class TProcessaAlertaFiscal : public TClasseBasicaConexao {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TProcessaAlertaFiscal(TConexaoServidor* ConexaoServidor,
                                               QObject* parent = nullptr);
    ~TProcessaAlertaFiscal() override;

    // The ERP's taxation codes of the association (every column of tributac).
    TClientDataSet* CDS_TRIBUTAC() const { return cdsTributac_; }
    // The ERP's internal codes and barcodes of the association.
    TClientDataSet* CDS_Produt2() const { return cdsProdut2_; }
    // lj_associacao, pr_codint, tr_codig, icmsCstSaida (3), icmsSaida.
    TClientDataSet* CDS_UpdateProdut() const { return cdsUpdateProdut_; }
    const TRecTribProduto& UltimoProduto() const { return FUltimoProduto; }

    // The association as typed: an integer, or EVorstalAlert "A associação deve ser um número
    // inteiro.".
    static int LerAssociacao(const QString& Texto);
    // True when produt2 and tributac are both reachable under their plain names.
    bool TabelasERPExistem();

    static QString SQLTabelasERPExistem();
    static QString SQLProdutos(int Associacao);
    static QString SQLTributacoes(int Associacao);

    // The run: checks the association and the ERP's tables (raising EVorstalAlert, with no
    // query run, when either fails), reloads the association's products and taxation codes,
    // then walks the XML file and adds its products to the list. A value the walk cannot read
    // stops it; the products added before it stay in the list.
    void Processar(const QString& Associacao, const QString& ArquivoXML);
    // Writes the list, first row to last, as "update produt set tr_codig = T where
    // lj_associacao = A and pr_codint = P;" lines (Windows-1252, CR LF); an existing file is
    // replaced only when the new one is complete.
    void GravarScript(const QString& Arquivo) const;

    // The tributac type of a CST by its characters 2-3: "00" T, "20" R, "40" I, "10"/"60"/"70" F,
    // anything else I.
    static QString TipoTributacao(const QString& Cst);
    // The tr_codig of the loaded taxation code of that type and rate; 0 when none matches.
    qint64 PegarCodigoTributacao(const QString& Cst, double Aliquota) const;

  private:
    struct TLinhaUpdate {
        int lj_associacao = 0;
        int pr_codint = 0;
        qint64 tr_codig = 0;
        QString icmsCstSaida;
        double icmsSaida = 0;
    };

    void AbrirProdutos(int Associacao);
    void AbrirTributacoes(int Associacao);
    void PercorrerNo(QDomNode& No, const QString& NomeNo, int Indice);
    void LerValorNo(const QString& NomeNo, const QString& Texto, int Indice);
    void GravarProdutoAtual(const QString& NomeNo, const QString& Texto, int Indice);
    // Rewrites CDS_UpdateProdut from the list, newest first.
    void MostrarLista();

    TClientDataSet* cdsTributac_ = nullptr;
    TClientDataSet* cdsProdut2_ = nullptr;
    TClientDataSet* cdsUpdateProdut_ = nullptr;
    TRecTribProduto FUltimoProduto;
    int FUltimoSegmentoId = 0;
    // The updates in the order they were first met (the list shows them in reverse).
    std::vector<TLinhaUpdate> linhas_;
    QHash<int, qsizetype> linhaPorCodigo_;
    QHash<qint64, int> codigoPorBarra_;
    // (type in capitals, rate in ten-thousandths) -> tr_codig, first row of the ordered list.
    QHash<QPair<QString, qint64>, qint64> codigoTributacao_;
};
