#pragma once

#include <initializer_list>
#include <span>

#include "U_LayOutSPED.h"

// One field of an EFD record as its layout declares it.
struct TCampoSPED {
    const char* Nome;  // UTF-8, as declared ("NÍVEL", "COD_ NAT_CC")
    const char* Descricao;
    TTipoCampoLayout Tipo;
    int Tamanho;
    int Decimal;
    const char* Padrao;
    bool Obrigatorio;
    const char* Preenchimento;  // fill character ("" none)
    TTipoOrientacaoPreenchimento Orientacao;
    // The layout versions the field belongs to (0: no bound), compared with the version of the
    // file the layout writes. The codes of the files the system writes do not overlap (EFD
    // Contribuições up to 006, EFD ICMS/IPI from 014), so a field of EFD ICMS/IPI from 013 on
    // is left out of every EFD Contribuições file that shares its record.
    int DesdeVersao = 0;
    int AteVersao = 0;
};

// An EFD record layout declared from a table: the "|" marks are set and the fields are declared
// for the file kinds the record belongs to (none for the others, whose lines are then empty).
class TLayOutSPEDTabela : public TLayOutSPED {
    Q_OBJECT
  public:
    TLayOutSPEDTabela(TTipoProcessamentoSPED pTipoProcessamentoSPED, const QString& pVersaoLayout,
                      QObject* parent = nullptr);

  protected:
    // Whether the layout declares its fields for the file kind (all three written kinds unless
    // overridden).
    virtual bool DeclaraPara(TTipoProcessamentoSPED Tipo) const;
    // Declares the fields in order, numbered from Primeiro (fields a variant or a version adds
    // after the common ones go on from where those ended), leaving out those outside the
    // layout version.
    void Declarar(std::initializer_list<TCampoSPED> Campos, int Primeiro = 1);
    void Declarar(std::span<const TCampoSPED> Campos, int Primeiro = 1);
    // Declares fields shared by a PIS/PASEP record and its COFINS twin: "{T}" in a name stands
    // for Tributo ("PIS" or "COFINS").
    void DeclararTributo(std::span<const TCampoSPED> Campos, const char* Tributo, int Primeiro);
};
