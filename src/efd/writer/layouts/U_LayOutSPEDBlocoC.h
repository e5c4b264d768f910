#pragma once

#include "U_LayOutSPEDTabela.h"

// The records of block C over the invoices (models 01, 1B, 04, 55 and 65): the block's opening
// and closing, the establishment of EFD Contribuições (C010), the document (C100) with its
// complements, import documents, invoice and instalments, items, NFC-e totals, analytical
// totals, observations and adjustments. C010 belongs to EFD Contribuições only; C140, C141 and
// C197 to the ICMS/IPI files only; C170, C175, C190 and C195 are declared differently per file
// kind. The CPO fields stay in the row as keys of the children and are never written.

class TLayOutSPEDC001 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

class TLayOutSPEDC010 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

// A document. A row whose CFOP_5929 is "S" (a document whose taxes are shown by another one) is
// written without its ICMS, ICMS-ST, PIS and COFINS values. A line read back has its seven-digit
// dates completed with the leading zero.
class TLayOutSPEDC100 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

    QString Exportarlinha(TClientDataSet* DataSet) override;

  protected:
    void DefinirCampos() override;
    void FormatarCampoImportacao(const QString& NomeCampo, QString& Valor,
                                 TTipoCampoLayout Tipo) override;
    void FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) override;

  private:
    // Whether the row being written hides its tax values.
    bool FSemImpostos = false;
};

class TLayOutSPEDC110 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    void DefinirCampos() override;
};

class TLayOutSPEDC120 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    void DefinirCampos() override;
};

class TLayOutSPEDC140 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

class TLayOutSPEDC141 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

// An item. The fiscal-integration file drops the parent's link key and adds the revenue
// natures of PIS and COFINS. Zero quantities and quantity rates are written empty, and the
// nature-of-operation code is never written.
class TLayOutSPEDC170 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    void DefinirCampos() override;
    void FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) override;
    bool FormataNaExportacao(const QString& NomeCampo) const override;
};

// EFD Contribuições: the NFC-e totals by CFOP and CSTs; the ICMS/IPI files: a new vehicle.
class TLayOutSPEDC175 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    void DefinirCampos() override;
};

// The ICMS/IPI files: the analytical totals of a document by CST, CFOP and rate; EFD
// Contribuições: the consolidation of documents by item.
class TLayOutSPEDC190 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    void DefinirCampos() override;
};

// The ICMS/IPI files alone: the poverty fund (FCP) of an NF-e's analytical total, written from
// the C190 row's own columns under it.
class TLayOutSPEDC191 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;

  protected:
    void DefinirCampos() override;
};

// The ICMS/IPI files: an observation of the document; EFD Contribuições: the COFINS detail of
// the consolidation.
class TLayOutSPEDC195 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    void DefinirCampos() override;
};

class TLayOutSPEDC197 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

class TLayOutSPEDC990 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    void DefinirCampos() override;
};
