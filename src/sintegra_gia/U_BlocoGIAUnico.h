#pragma once

#include "U_BlocoGIA.h"

class TClientDataSet;
class TLayOutGIA;

// Runs one file: reports progress around the record writer and copies its result back.
class TBlocoGIAPrincipal : public TBlocoGIA {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TBlocoGIAPrincipal(TConexaoServidor* ConexaoServidor,
                                            QObject* parent = nullptr);
    void Processar() override;
};

// The record writer: CR01; CR05; for each CFOP in ascending order its CR10 and, for a 2xxx or
// 6xxx CFOP, each of its CR14 in ascending state code, each followed by the free-trade-zone
// invoices (CR18) of that CFOP and state; then every CR20 and every CR31. Without a header row
// (CR05), without a CFOP row (CR10) or with an interstate operation to a state without its GIA
// code it stops with Gerou false and the reason in MsgErro.
class TBlocoGIAUnico : public TBlocoGIA {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TBlocoGIAUnico(TConexaoServidor* ConexaoServidor,
                                        QObject* parent = nullptr);
    void Processar() override;

  private:
    void EscreverRegistrosCR01();
    void EscreverRegistrosCR05();
    void EscreverRegistrosCR10(TClientDataSet& CFOPs);
    void EscreverRegistrosCR14(const QString& CFOP);
    void EscreverRegistrosCR18(const QString& CFOP, int UFGia);
    // Writes every row of Dados through the layout T; returns the row count.
    template <class T>
    int EscreverRegistros(TClientDataSet& Dados);
    template <class T>
    int EscreverConsulta(const QString& SQL);
    void GravarLinha(const QString& Linha);
    int ContarLinhas(const QString& SQL);
    // The states of the period's interstate operations without a GIA code, "UF (name), ...".
    QString EstadosSemCodigo();
    // Names in AjustesFora the period's adjustment entries no CR=20 carries.
    void AnotarAjustesSemSubitem();

    bool FTemCabecalho = false;
    bool FTemCFOP = false;
};
