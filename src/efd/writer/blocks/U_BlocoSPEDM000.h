#pragma once

#include <memory>

#include "U_BlocoSPEDEscrita.h"

class TClientDataSet;
class TLayOutSPED;

// Block M of EFD Contribuições: the PIS/PASEP and COFINS computation of the period, between
// M001 (IND_MOV from the body) and M990.
// - Non-cumulative (and the other incidences but the cumulative): the stored ledgers record by
//   record: each credit (M100, M500) with its detail (M105, M505) and, under the credit row
//   that carries the period's adjustment totals, the adjustment lines (M110, M510); each
//   contribution (M200, M600) with its amounts to collect (M205, M605) and details (M210,
//   M610), the contribution adjustments (M220, M620) right after the detail row that carries
//   them; the revenue without contribution (M400, M800) with its natures (M410, M810).
// - Cumulative: no credit records; M200 (M600) built from the first detail row, which is
//   written when it has revenue, with the first contribution adjustment.
// The 9900 lines go to block 9 as each record is done, only for records written.
class TBlocoSPEDM000 : public TBlocoSPEDEscrita {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TBlocoSPEDM000(TConexaoServidor* ConexaoServidor,
                                        QObject* parent = nullptr);

    void Processar() override;

  protected:
    void GerarRegistroM001();
    void GerarRegistroM100();
    void GerarRegistroM200();
    void GerarRegistroM400();
    void GerarRegistroM500();
    void GerarRegistroM600();
    void GerarRegistroM800();
    void GerarRegistroM200Cumulativo();
    void GerarRegistroM400Cumulativo();
    void GerarRegistroM600Cumulativo();
    void GerarRegistroM800Cumulativo();
    void GerarRegistroM990();

  private:
    // The contribution a record belongs to.
    struct TTributo;
    static const TTributo& Pis();
    static const TTributo& Cofins();

    // The credits (M100/M500 with M105/M505 and M110/M510).
    void GerarCredito(const TTributo& T);
    // The contribution (M200/M600 with M205/M605, M210/M610 and M220/M620).
    void GerarContribuicao(const TTributo& T);
    void GerarContribuicaoCumulativa(const TTributo& T);
    // The revenue without contribution (M400/M800 with M410/M810).
    void GerarReceitaSemContribuicao(const TTributo& T);

    // Opens the record's query into the layout's rows; false (nothing copied) when it has
    // none. An empty statement is a query without rows.
    bool Carregar(TLayOutSPED& Layout, const QString& Sql);
    // Writes every row of the layout; the number of lines.
    qint64 GravarLinhas(TLayOutSPED& Layout);
    // The 9900 line of a record written Quantidade times (none for a record not written).
    void Contar(const QString& Registro, qint64 Quantidade);
    void Passo(const QString& Registro);
};
