#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "U_ImportaExportaBase.h"

class TClasseNegocio;
class TClientDataSet;
class TLayOutNFPE01;
class TLayOutNFPE02;
class TLayOutNFPE12;
class TLayOutNFPE13;
class TLayOutNFPE14;
class TLayOutNFPE15;
class TLayOutNFPItemGravacao;
class TLayoutBase;
class TZQConector;

// The import of the ECF day file: one working day of one fiscal printer, read whole into the six
// record layouts (E01, E02, E12, E13, E14, E15; other records are ignored) and then stored under
// the logged taxpayer with the source system "NFPAULISTA": the unit and the establishment when
// they are not registered yet (a registered one is left as it is), the Z reduction with the
// totals of its own totalizers, and every coupon item with the date and buyer of its own coupon
// and the product found by bar code. A record that cannot be stored goes to the integration log
// (a unit, whose table has no log mirror, to the day log) and the import goes on. A taxpayer
// that is not the logged tenant's is refused before anything is read or stored, and a file
// without any of the six records is refused as no ECF day file.
//
// Every value read from the file or the login enters a statement through the connection's
// quoting; every look-up is filtered by the logged tenant.
class TImportaNFP : public TImportaExportaBase {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TImportaNFP(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
    ~TImportaNFP() override;

    // The day named by the last three characters of the file name: day, month and year, each
    // a digit or a letter ("A" = 10 ... "V" = 31), the year in the current century
    // ("movto.F3F" -> 15/03/2015). Raises EVorstalError naming the file when they are no date.
    static QDate DataDoNomeArquivo(const QString& Arquivo);
    // One character of the file-name day as a number text ("A" -> "10"); others as they are.
    static QString ConverterDigitoData(QChar Digito);

    TLayOutNFPE01* LayOutNFPE01() const { return FLayOutNFPE01.get(); }
    TLayOutNFPE02* LayOutNFPE02() const { return FLayOutNFPE02.get(); }
    TLayOutNFPE12* LayOutNFPE12() const { return FLayOutNFPE12.get(); }
    TLayOutNFPE13* LayOutNFPE13() const { return FLayOutNFPE13.get(); }
    TLayOutNFPE14* LayOutNFPE14() const { return FLayOutNFPE14.get(); }
    TLayOutNFPE15* LayOutNFPE15() const { return FLayOutNFPE15.get(); }

    TZQConector* ZQConector() const { return FZQConector; }
    void SetZQConector(TZQConector* Value);
    QString Contribuinte() const { return FContribuinte; }
    void SetContribuinte(const QString& Value) { FContribuinte = Value; }
    QString CodProd() const { return FCodProd; }
    QDate DataImp() const { return FDataImp; }
    void SetDataImp(const QDate& Value) { FDataImp = Value; }
    TClientDataSet* ListaDeEstabelecimento() const { return FListaDeEstabelecimento.get(); }

    // The taxpayer's establishments into ListaDeEstabelecimento.
    void CarregarEstabelecimentos();
    // The text is the taxpayer's code or one of its establishments (any case).
    bool EstabelecimentoValido(const QString& Estabelecimento) const;

    void ImportarArquivo() override;
    // The Z reductions of the unit of the last E01 record on DataImp: more than 0 means the day
    // was imported already.
    int VerificaImportacao();
    // The last coupon number of the unit's latest Z reduction before DataImp (at most 366 days
    // back, with a number of at least 1), moving DataImp to that day; 0 when there is none.
    qint64 PegaCOOINI();
    // Stores what was read; a failure is rolled back (nothing is raised). Whether the storage
    // ran to its end.
    bool Gravar();
    // The product code and NCM of the taxpayer's product with the bar code (blanks around it
    // ignored, and leading zeros of an all-digit code); empty when there is none.
    QString LocalizaCodProd(const QString& CodBarra);
    QString LocalizaNCM(const QString& CodBarra);
    // The server's date: the log date of the run's rejected records.
    QDate DataLog();

  protected:
    void ProcessarLinha(const QString& Linha, qint64 NumLinha) override;
    void FinalizarImportacao() override;

  private:
    struct TProduto {
        QString Codigo;
        QString NCM;
        qint64 TipoAtivItem = 0;
    };

    void GravarE01();
    void GravarE02();
    void GravarE12();
    void GravarE15();
    void Progresso(const QString& Ponto, int Percentual);
    void PassoGravacao();
    // The products of the bar codes, looked up in one statement per thousand codes.
    QHash<QString, TProduto> LocalizarProdutos(const QStringList& CodBarras);
    static QString ChaveCodBarra(const QString& CodBarra);
    // Writes a refused record to the integration log of its table (the day log without one).
    void RegistrarRecusa(TLayoutBase* Layout, TClasseNegocio* Objeto, const std::exception& e,
                         int Linha);
    QString ValorE01(const char* Campo) const;
    qint64 NumeroECF() const;
    QString FiltroUnidade(const QString& Alias) const;
    QString FiltroLicenca(const QString& Alias) const;

    std::unique_ptr<TLayOutNFPE01> FLayOutNFPE01;
    std::unique_ptr<TLayOutNFPE02> FLayOutNFPE02;
    std::unique_ptr<TLayOutNFPE12> FLayOutNFPE12;
    std::unique_ptr<TLayOutNFPE13> FLayOutNFPE13;
    std::unique_ptr<TLayOutNFPE14> FLayOutNFPE14;
    std::unique_ptr<TLayOutNFPE15> FLayOutNFPE15;
    std::unique_ptr<TLayOutNFPItemGravacao> FLayOutItemGravacao;
    TZQConector* FZQConector = nullptr;
    QString FContribuinte;
    QString FCodProd;
    std::unique_ptr<TClientDataSet> FListaDeEstabelecimento;
    QDate FDataImp;
    // Per row of a layout, its line in the file; per E15 row, the E14 rows read before it.
    std::vector<int> FLinhasE01, FLinhasE02, FLinhasE12, FLinhasE15;
    std::vector<int> FCuponsAntesDoItem;
};
