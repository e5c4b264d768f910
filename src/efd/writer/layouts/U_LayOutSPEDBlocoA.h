#pragma once

#include "U_LayOutSPEDTabela.h"

// The records of block A, the service documents of EFD Contribuições (declared for that kind
// only), and the referenced-process record every block shares.

class TLayOutSPEDA001 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

// One establishment with service documents.
class TLayOutSPEDA010 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

// A service document. COD_DOC stays in the row (the key of its items) and is not written;
// amounts are written in their shortest form.
class TLayOutSPEDA100 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

// An item of a service document. A credit-base nature of "00", or none, is written empty.
class TLayOutSPEDA170 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
    void FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) override;
};

class TLayOutSPEDA990 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

// The process origin as the EFD ICMS/IPI admits it: "0" (SEFAZ), "1" (federal court), "2"
// (state court) and "9" (others) stay; "3" (SECEX/SRF) and anything else become "9". Empty
// stays empty.
QString IndicadorOrigemProcessoFiscal(const QString& Origem);

// A referenced process of any record: the record code (A111, C111, 1010 ...) comes from the
// query row; a row without one is written with the code "ERRO". In the ICMS/IPI files the
// origin is written as IndicadorOrigemProcessoFiscal gives it; EFD Contribuições keeps it.
class TLayOutSPEDRegProcRef : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    void DefinirCampos() override;
    void FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) override;
};
