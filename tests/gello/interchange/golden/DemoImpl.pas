unit DemoImpl; // Imported from GELLO package Demo <now>

interface

uses qzOCLIntf, qzOCLImpl, qzRTTIIntf, DemoIntf, BaseIntf, BaseImpl;

type
  TPatient = class;
  TSequence_Patient = class;
  TWard = class;
  TCS = TCD;

  TCD = class(TOCLAny,ICD)
    function GetInstanceType: IRTTIClass; override;
  // properties
  private
    Fcode: IOCLString;
    function Getcode: IOCLString;
    procedure Setcode(Value: IOCLString);
  public
    constructor Create;
  published
    property code: IOCLString read Getcode write Setcode;
  end;

  TNote = class(TOCLAny,INote)
    function GetInstanceType: IRTTIClass; override;
  end;

  TPatient = class(TOCLAny,IPatient)
    function GetInstanceType: IRTTIClass; override;
  // properties
  private
    Fage: IOCLInteger;
    Fstatus: ICS;
    Fnames: ISequence_String;
    Fnote: IOCLAny;
    function Getage: IOCLInteger;
    function Getstatus: ICS;
    function Getnames: ISequence_String;
    function Getnote: IOCLAny;
    procedure Setage(Value: IOCLInteger);
    procedure Setstatus(Value: ICS);
    procedure Setnames(Value: ISequence_String);
    procedure Setnote(Value: IOCLAny);
  public
    constructor Create;
  published
    property age: IOCLInteger read Getage write Setage;
    property status: ICS read Getstatus write Setstatus;
    property names: ISequence_String read Getnames write Setnames;
    property note: IOCLAny read Getnote write Setnote;
  // methods
  public
    function ageOn(day: IOCLString): IOCLInteger; overload; stdcall;
    function ageOn: IOCLInteger; overload; stdcall;
    procedure admit(ward: IWard; reason: IOCLAny); stdcall;
    function find: IPatient; stdcall;
  end;

  TSequence_Patient = class(TOCLSequence,ISequence_Patient)
    function GetInstanceType: IRTTIClass; override;
  private
    function GetItems(Index: Integer): IPatient;
    procedure SetItems(Index: Integer; Value: IPatient);
  public
    property Items[Index: Integer]: IPatient read GetItems write SetItems; default;
  end;

  TWard = class
    function GetInstanceType: IRTTIClass; override;
  // properties
  private
    Fpatients: ISequence_Patient;
    function Getpatients: ISequence_Patient;
    procedure Setpatients(Value: ISequence_Patient);
  public
    constructor Create;
  published
    property patients: ISequence_Patient read Getpatients write Setpatients;
  // methods
  public
    function f(a: IOCLInteger; b: IOCLReal): IOCLBoolean; stdcall;
    function g: IOCLBoolean; stdcall;
    function f: IOCLBoolean; stdcall;
  end;

implementation

var
  Class_CD: IRTTIClass;
  Class_Note: IRTTIClass;
  Class_Patient: IRTTIClass;
  Class_Sequence_Patient: IRTTIClass;
  Class_Ward: IRTTIClass;

{ TCD }

constructor TCD.Create;
begin
  inherited;
  Fcode:= TOCLString.Create;
end;

function TCD.GetInstanceType: IRTTIClass;
begin
  Result := Class_CD;
end;

function TCD.Getcode: IOCLString;
begin
  Result := Fcode;
end;

procedure TCD.Setcode(Value: IOCLString);
begin
  Fcode := Value;
end;

{ TNote }

function TNote.GetInstanceType: IRTTIClass;
begin
  Result := Class_Note;
end;

{ TPatient }

constructor TPatient.Create;
begin
  inherited;
  Fage:= TOCLInteger.Create;
  Fstatus:= TCS.Create;
  Fnames:= TSequence_String.Create;
  Fnote:= TOCLAny.Create;
end;

function TPatient.GetInstanceType: IRTTIClass;
begin
  Result := Class_Patient;
end;

function TPatient.Getage: IOCLInteger;
begin
  Result := Fage;
end;

function TPatient.Getstatus: ICS;
begin
  Result := Fstatus;
end;

function TPatient.Getnames: ISequence_String;
begin
  Result := Fnames;
end;

function TPatient.Getnote: IOCLAny;
begin
  Result := Fnote;
end;

procedure TPatient.Setage(Value: IOCLInteger);
begin
  Fage := Value;
end;

procedure TPatient.Setstatus(Value: ICS);
begin
  Fstatus := Value;
end;

procedure TPatient.Setnames(Value: ISequence_String);
begin
  Fnames := Value;
end;

procedure TPatient.Setnote(Value: IOCLAny);
begin
  Fnote := Value;
end;

function TPatient.ageOn(day: IOCLString): IOCLInteger;
begin
  // TODO - Patient.ageOn
end;

function TPatient.ageOn: IOCLInteger;
begin
  // TODO - Patient.ageOn
end;

procedure TPatient.admit(ward: IWard; reason: IOCLAny);
begin
  // TODO - Patient.admit
end;

function TPatient.find: IPatient;
begin
  // TODO - Patient.find
end;

{ TSequence(Patient) }

function TSequence_Patient.GetInstanceType: IRTTIClass;
begin
  Result := Class_Sequence_Patient;
end;

function TSequence_Patient.GetItems(Index: Integer): IPatient;
begin
  Result := inherited Items[Index] as IPatient;
end;

procedure TSequence_Patient.SetItems(Index: Integer; Value: IPatient);
begin
  inherited Items[Index] := Value;
end;

{ TWard }

constructor TWard.Create;
begin
  inherited;
  Fpatients:= TSequence_Patient.Create;
end;

function TWard.GetInstanceType: IRTTIClass;
begin
  Result := Class_Ward;
end;

function TWard.Getpatients: ISequence_Patient;
begin
  Result := Fpatients;
end;

procedure TWard.Setpatients(Value: ISequence_Patient);
begin
  Fpatients := Value;
end;

function TWard.f(a: IOCLInteger; b: IOCLReal): IOCLBoolean;
begin
  // TODO - Ward.f
end;

function TWard.g: IOCLBoolean;
begin
  // TODO - Ward.g
end;

function TWard.f: IOCLBoolean;
begin
  // TODO - Ward.f
end;

initialization
  Class_CD := Registry.RegisterRTTIClass('Demo::CD',TCD);
  Class_Note := Registry.RegisterRTTIClass('Demo::Note',TNote);
  Class_Patient := Registry.RegisterRTTIClass('Demo::Patient',TPatient);
  Class_Sequence_Patient := Registry.RegisterRTTIClass('Demo::Sequence(Patient)',TSequence_Patient,TPatient);
  Class_Ward := Registry.RegisterRTTIClass('Demo::Ward',TWard);

end.
