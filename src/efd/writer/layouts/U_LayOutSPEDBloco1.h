#pragma once

#include <QStringList>

#include "U_LayOutSPEDTabela.h"

// The records of block 1 (other information). Most codes name two different records: the
// EFD ICMS/IPI and fiscal-integration file declare one field set (exports, energy, fuels...),
// EFD Contribuições another (credit control, withholdings, extemporaneous contributions).
//
// Identifiers whose digits overflow any integer (the EFD Contribuições 1210 CNPJ, the ICMS/IPI
// 1100 NRO_DE and NRO_RE, the ICMS/IPI 1700 NUM_AUT) are held as text and written with their
// digits only. A credit-base nature of "00" is written empty.
class TLayOutSPEDBloco1 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    void FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) override;
    static bool Contribuicoes(TTipoProcessamentoSPED Tipo) { return Tipo == tpsPisCofins; }
    // Fields written with their digits only.
    QStringList SomenteDigitos;
};

class TLayOutSPED1001 : public TLayOutSPEDBloco1 {
    Q_OBJECT
  public:
    using TLayOutSPEDBloco1::TLayOutSPEDBloco1;

  protected:
    void DefinirCampos() override;
};

class TLayOutSPED1010 : public TLayOutSPEDBloco1 {
    Q_OBJECT
  public:
    using TLayOutSPEDBloco1::TLayOutSPEDBloco1;

  protected:
    void DefinirCampos() override;
};

class TLayOutSPED1020 : public TLayOutSPEDBloco1 {
    Q_OBJECT
  public:
    using TLayOutSPEDBloco1::TLayOutSPEDBloco1;

  protected:
    void DefinirCampos() override;
};

class TLayOutSPED1100 : public TLayOutSPEDBloco1 {
    Q_OBJECT
  public:
    using TLayOutSPEDBloco1::TLayOutSPEDBloco1;

  protected:
    void DefinirCampos() override;
};

class TLayOutSPED1101 : public TLayOutSPEDBloco1 {
    Q_OBJECT
  public:
    using TLayOutSPEDBloco1::TLayOutSPEDBloco1;

  protected:
    void DefinirCampos() override;
};

class TLayOutSPED1102 : public TLayOutSPEDBloco1 {
    Q_OBJECT
  public:
    using TLayOutSPEDBloco1::TLayOutSPEDBloco1;

  protected:
    void DefinirCampos() override;
};

class TLayOutSPED1200 : public TLayOutSPEDBloco1 {
    Q_OBJECT
  public:
    using TLayOutSPEDBloco1::TLayOutSPEDBloco1;

  protected:
    void DefinirCampos() override;
};

class TLayOutSPED1210 : public TLayOutSPEDBloco1 {
    Q_OBJECT
  public:
    using TLayOutSPEDBloco1::TLayOutSPEDBloco1;

  protected:
    void DefinirCampos() override;
};

class TLayOutSPED1220 : public TLayOutSPEDBloco1 {
    Q_OBJECT
  public:
    using TLayOutSPEDBloco1::TLayOutSPEDBloco1;

  protected:
    void DefinirCampos() override;
};

class TLayOutSPED1300 : public TLayOutSPEDBloco1 {
    Q_OBJECT
  public:
    using TLayOutSPEDBloco1::TLayOutSPEDBloco1;

  protected:
    void DefinirCampos() override;
};

class TLayOutSPED1500 : public TLayOutSPEDBloco1 {
    Q_OBJECT
  public:
    using TLayOutSPEDBloco1::TLayOutSPEDBloco1;

  protected:
    void DefinirCampos() override;
};

class TLayOutSPED1501 : public TLayOutSPEDBloco1 {
    Q_OBJECT
  public:
    using TLayOutSPEDBloco1::TLayOutSPEDBloco1;

  protected:
    void DefinirCampos() override;
};

class TLayOutSPED1502 : public TLayOutSPEDBloco1 {
    Q_OBJECT
  public:
    using TLayOutSPEDBloco1::TLayOutSPEDBloco1;

  protected:
    void DefinirCampos() override;
};

class TLayOutSPED1600 : public TLayOutSPEDBloco1 {
    Q_OBJECT
  public:
    using TLayOutSPEDBloco1::TLayOutSPEDBloco1;

  protected:
    void DefinirCampos() override;
};

class TLayOutSPED1700 : public TLayOutSPEDBloco1 {
    Q_OBJECT
  public:
    using TLayOutSPEDBloco1::TLayOutSPEDBloco1;

  protected:
    void DefinirCampos() override;
};

class TLayOutSPED1900 : public TLayOutSPEDBloco1 {
    Q_OBJECT
  public:
    using TLayOutSPEDBloco1::TLayOutSPEDBloco1;

  protected:
    void DefinirCampos() override;
};

class TLayOutSPED1990 : public TLayOutSPEDBloco1 {
    Q_OBJECT
  public:
    using TLayOutSPEDBloco1::TLayOutSPEDBloco1;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};
