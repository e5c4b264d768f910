#pragma once

#include "U_LayOutSPEDTabela.h"

// The ECF and utility-bill records of block C: the coupon printer (C400) with its Z reductions
// (C405), their PIS/COFINS (C410, C481, C485), partial totalizers (C420) with their items
// (C425), coupons (C460) with their items (C470) and the day's analytical totals (C490) or, in
// EFD Contribuições, the consolidation of ECF documents (C490) with its PIS/COFINS (C491, C495);
// the energy, water and gas bills (C500) with their PIS/COFINS (C501, C505) or analytical totals
// (C590); the SAT-CF-e equipment days (C860) with their items by rate (C870) and by quantity
// (C880). A bill's COD_INF of "000000" and a credit-base nature of "00" are written empty.

class TLayOutSPEDC400 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

class TLayOutSPEDC405 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

class TLayOutSPEDC410 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

class TLayOutSPEDC420 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

class TLayOutSPEDC425 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

class TLayOutSPEDC460 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

class TLayOutSPEDC470 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

class TLayOutSPEDC481 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

class TLayOutSPEDC485 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

class TLayOutSPEDC490 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

class TLayOutSPEDC491 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

class TLayOutSPEDC495 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

class TLayOutSPEDC500 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
    void FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) override;
};

class TLayOutSPEDC501 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
    void FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) override;
};

class TLayOutSPEDC505 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
    void FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) override;
};

class TLayOutSPEDC590 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

// EFD ICMS/IPI: a CF-e (C800) with its analytical totals (C850).
class TLayOutSPEDC800 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

class TLayOutSPEDC850 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

class TLayOutSPEDC860 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

class TLayOutSPEDC870 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

class TLayOutSPEDC880 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

// EFD ICMS/IPI: the analytical totals of a SAT equipment's day (C890, under C860).
class TLayOutSPEDC890 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

// EFD Contribuições: a sales-to-consumer document of an acquisition (C395).
class TLayOutSPEDC395 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

// EFD Contribuições: a sales-to-consumer document of an acquisition, its items (C396).
class TLayOutSPEDC396 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
    void FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) override;
};
